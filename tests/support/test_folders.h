#pragma once

#include <filesystem>

namespace Crovask::Tests
{
/// tests/data: the small frozen card set and map, and stored saves.
std::filesystem::path TestDataFolder();

/// assets: what the game ships.
std::filesystem::path AssetFolder();

/// A new, empty folder that is removed with this object.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
}
