#pragma once

#include "controller/log/persistent_game_state.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::App
{
struct SaveFileInfo
{
    std::string Name() const { return FullName.filename(); }

    /// Nothing for a file that is not below the folder.
    std::optional<std::string> RelativePathFrom(const std::filesystem::path& directory) const;

    bool operator==(const SaveFileInfo&) const = default;

    std::filesystem::path FullName;
};

/// Writes, lists, reads and deletes saved games, one JSON file each.
class SaveGameUtils
{
public:
    /// The two paths are appended to the persistent data folder.
    SaveGameUtils(std::string saveFileExtension, const std::string& localSavesPath, const std::string& soakSavesPath);
    virtual ~SaveGameUtils() = default;

    const std::filesystem::path& LocalSavesDataPath() const { return _localSavesPath; }
    const std::filesystem::path& SoakSavesDataPath() const { return _soakSavesPath; }

    /// A write that fails is warned of, gives nothing and harms no other file.
    std::optional<SaveFileInfo> SaveGame(const Core::PersistentGameState& state, const std::filesystem::path& folder);

    /// Reads the save of that name below the folder, or else the last one whose name starts so. Fails, with the reason,
    /// when there is none or it is not a sound save.
    Core::PersistentGameState LoadGame(const std::string& gameName, const std::filesystem::path& folder);

    /// The files of each sub-folder and then the folder's own, each lot in the order of their names, and so of age.
    std::vector<SaveFileInfo> GetAvailableSaves(const std::filesystem::path& folder);

    /// A file that is already gone is no error.
    void DeleteGame(const SaveFileInfo& file);

protected:
    std::filesystem::path MakeSavePath(const Core::PersistentGameState& state,
                                       const std::filesystem::path& folder) const;

    /// The local time, to the millisecond.
    virtual std::string MakeFileName(const Core::PersistentGameState& state) const;
    virtual void PostProcess(Core::PersistentGameState& /*state*/, const std::string& /*gameName*/) const {}

    /// Called before the files are touched, for a subclass that also writes in the background.
    virtual void FinishPendingWrites() {}

private:
    std::string _saveFileExtension;
    std::filesystem::path _localSavesPath;
    std::filesystem::path _soakSavesPath;
};
}
