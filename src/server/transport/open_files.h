#pragma once

#include <cstddef>
#include <cstdint>

namespace Crovask::Server
{
struct OpenFileLimit
{
    std::uint64_t Before = 0;
    std::uint64_t Now = 0;
    std::uint64_t Hard = 0;
};

/// Every connection takes an open file, so a process that holds many raises its soft limit to what the system
/// allows: the hard limit, or the kernel's ceiling where the process may raise that too. A refusal is not an error;
/// the answer says what the process has.
OpenFileLimit RaiseOpenFileLimit();

/// The open files that this process may have now.
std::uint64_t OpenFilesAllowed();
/// The connections that a process of so many open files may hold, leaving some for its database, logs and the files
/// it serves.
std::size_t ConnectionsForOpenFiles(std::uint64_t openFiles);
}
