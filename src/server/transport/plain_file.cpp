/*
 * Checks and reads files that must be regular ones, giving the reason as text when they are not.
 */
#include "server/transport/plain_file.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Crovask::Server
{
std::string NotPlainFile(const std::filesystem::path& file)
{
    struct stat status{};
    if (stat(file.c_str(), &status) != 0)
        return fmt::format("cannot read {}: {}", file.string(), std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return fmt::format("{} is not a plain file", file.string());
    return {};
}

std::optional<std::string> ReadPlainFile(const std::filesystem::path& file, std::size_t mostBytes, std::string& why)
{
    // A FIFO opened without waiting is seen for what it is before anything is read from it.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        why = fmt::format("cannot read {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    const struct Close
    {
        int Descriptor;
        ~Close() { close(Descriptor); }
    } closing{descriptor};
    struct stat status{};
    // Asks about the descriptor, not the path, so the file that was checked is the one that is
    // read even if the path is replaced meanwhile.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        why = fmt::format("{} is not a plain file", file.string());
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(descriptor, chunk, sizeof chunk)) > 0)
    {
        text.append(chunk, static_cast<std::size_t>(got));
        // Tested after each chunk, so a file of exactly `mostBytes` passes and a longer one is
        // dropped at most 4096 bytes beyond it.
        if (text.size() > mostBytes)
        {
            why = fmt::format("{} is longer than {} bytes", file.string(), mostBytes);
            return std::nullopt;
        }
    }
    // `read` gives 0 at the end of the file and a negative number on failure; text read until then
    // is dropped.
    if (got < 0)
    {
        why = fmt::format("cannot read {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    return text;
}
}
