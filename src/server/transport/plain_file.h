#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Crovask::Server
{
/// Why the file that an operator named cannot be read as the server starts, or nothing when it is a plain file: a
/// folder, a FIFO or a device in its place would hold the start up, or never end.
std::string NotPlainFile(const std::filesystem::path& file);

/// The whole of a plain file of at most `mostBytes`, opened without waiting; nothing, with `why`, when it is none or
/// longer.
std::optional<std::string> ReadPlainFile(const std::filesystem::path& file, std::size_t mostBytes, std::string& why);
}
