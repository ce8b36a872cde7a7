#pragma once

#include <csignal>
#include <sys/resource.h>

namespace Crovask::Tests
{
/// While it lives, no file can be written.
class FullDisk
{
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &_before);
        const rlimit full{16, _before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &_before); }

private:
    rlimit _before{};
};
}
