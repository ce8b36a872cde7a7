/*
 * Raises the process's limit on open files as far as the system lets it, and turns a limit into a
 * number of connections.
 */
#include "server/transport/open_files.h"

#include <algorithm>
#include <fstream>

#include <sys/resource.h>

namespace Crovask::Server
{
OpenFileLimit RaiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return {};
    const rlim_t before = limit.rlim_cur;
    rlim_t ceiling = 0;
    if (std::ifstream kernel("/proc/sys/fs/nr_open"); kernel >> ceiling && ceiling > limit.rlim_max)
    {
        // Raising the hard limit takes privilege; when it is refused, the step below still lifts
        // the soft limit to the old hard one.
        const rlimit raised{ceiling, ceiling};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur < limit.rlim_max)
    {
        const rlimit raised{limit.rlim_max, limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    return {.Before = before, .Now = limit.rlim_cur, .Hard = limit.rlim_max};
}

std::uint64_t OpenFilesAllowed()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1u << 20;
    return limit.rlim_cur;
}

std::size_t ConnectionsForOpenFiles(std::uint64_t openFiles)
{
    // An eighth is kept back, within 32 to 512: 1024 files leave 896 connections. With 40 files
    // the reserve of 32 would take nearly all, so half, 20, is given.
    const std::uint64_t reserve = std::clamp<std::uint64_t>(openFiles / 8, 32, 512);
    return static_cast<std::size_t>(openFiles > reserve * 2 ? openFiles - reserve : openFiles / 2);
}
}
