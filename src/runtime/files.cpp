/*
 * Reads whole files within a size limit, and replaces files by way of a draft. A write goes to a
 * draft beside the target, is flushed with fsync and is then renamed over the target, which is
 * itself never opened for writing. The helpers hand failures back as error codes; the two public
 * functions turn them into exceptions that name the path.
 */
#include "runtime/files.h"

#include "runtime/error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace Crovask
{
namespace
{
constexpr std::uintmax_t MaxFileSize = std::uintmax_t{64} << 20;

// To be called straight after the call that failed, since a later one may overwrite errno.
std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::error_code WriteAll(int file, std::string_view contents)
{
    // write may take fewer bytes than it is offered, so the rest is offered again; an interrupted
    // call is repeated.
    while (!contents.empty())
    {
        const ssize_t written = ::write(file, contents.data(), contents.size());
        if (written >= 0)
            contents.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return LastError();
    }
    return ::fsync(file) == 0 ? std::error_code() : LastError();
}

std::string_view KindOf(std::filesystem::file_type type)
{
    using enum std::filesystem::file_type;
    switch (type)
    {
    case directory: return "a folder";
    case fifo: return "a pipe";
    case socket: return "a socket";
    case block:
    case character: return "a device";
    default: return "something else";
    }
}

std::error_code WriteToDisk(const std::filesystem::path& path, std::string_view contents, FileAccess access)
{
    // A draft left by a crash keeps the access it was made with, so one for a secret is made anew.
    std::error_code ignored;
    if (access == FileAccess::OwnerOnly)
        std::filesystem::remove(path, ignored);
    const int file =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (file < 0)
        return LastError();
    const std::error_code error = WriteAll(file, contents);
    // The file is closed in either case, and an error from writing goes before one from closing.
    return ::close(file) == 0 || error ? error : LastError();
}
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    Require(!error, "Cannot read {}: {}", path.string(), error.message());
    Require(type == std::filesystem::file_type::regular, "Cannot read {}: it is {}, not a file", path.string(),
            KindOf(type));
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    Require(!error, "Cannot read {}: {}", path.string(), error.message());
    Require(size <= MaxFileSize, "Cannot read {}: the file is too large", path.string());

    // A file that has shrunk since its size was taken gives too few bytes, which fails the read.
    std::string contents(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(contents.data(), static_cast<std::streamsize>(size)))
        Fail("Cannot read {}: {}", path.string(), LastError().message());
    return contents;
}

void WriteFileSafely(const std::filesystem::path& path, std::string_view contents, FileAccess access)
{
    // In the target's own folder, so that the rename stays within one file system.
    const std::filesystem::path draft = path.string() + ".tmp";
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (!error)
        error = WriteToDisk(draft, contents, access);
    if (!error)
        std::filesystem::rename(draft, path, error);
    if (!error)
        return;

    // A separate code, so that a failed removal does not replace the error to be reported.
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
    Fail("Cannot write {}: {}", path.string(), error.message());
}
}
