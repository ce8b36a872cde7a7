#pragma once

#include <filesystem>

namespace Crovask::Tests
{
/// A certificate for 127.0.0.1 that signs itself, and its key, as PEM files in the folder.
struct SelfMadeCertificate
{
    explicit SelfMadeCertificate(const std::filesystem::path& folder);

    std::filesystem::path Certificate;
    std::filesystem::path Key;
};
}
