#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Crovask
{
/// The whole file. Fails, naming the file and the reason, when it cannot be read or is larger than any file of ours.
std::string ReadFile(const std::filesystem::path& path);

/// Who may read a file that is written.
enum class FileAccess
{
    Everyone,
    /// Only this user, from the file's first byte on: for secrets.
    OwnerOnly,
};

/// Writes the file, and the folders above it, so that a crash or a full disk at any moment leaves either the old
/// contents or the new. Fails, naming the file and the reason, and then the old contents stand.
void WriteFileSafely(const std::filesystem::path& path, std::string_view contents,
                     FileAccess access = FileAccess::Everyone);
}
