#include "server/server_host.h"
#include "server/transport/server_log.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace Crovask::Server;

namespace
{
/// Every connection takes an open file, so the soft limit is raised to what the system allows: the hard limit, or
/// the kernel's ceiling where the process may raise that too. What it gets is logged; a refusal is not fatal.
void RaiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
    {
        ServerLog::Warning("Cannot read the open-files limit");
        return;
    }
    const rlim_t before = limit.rlim_cur;
    rlim_t ceiling = 0;
    if (std::ifstream kernel("/proc/sys/fs/nr_open"); kernel >> ceiling && ceiling > limit.rlim_max)
    {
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
    ServerLog::Info("Open files: {} (was {}, hard limit {})", limit.rlim_cur, before, limit.rlim_max);
}
}

int main(int argc, char** argv)
{
    const ParsedOptions parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Options)
    {
        fmt::print(parsed.ExitCode == 0 ? stdout : stderr, "{}\n", parsed.Message);
        return parsed.ExitCode;
    }

    // The signals are taken here, before any thread starts, so that every thread leaves them to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    RaiseOpenFileLimit();
    ServerHost server(*parsed.Options);
    try
    {
        server.Start();
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "crovask-server: {}\n", error.what());
        return 1;
    }
    // Tools and tests read this first line to learn where the server is.
    fmt::print("{}\n", server.Address());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    ServerLog::Info("Stopping on {}", signal == SIGINT ? "Ctrl-C" : "SIGTERM");
    server.Stop();
    ServerLog::Info("Stopped");
    return 0;
}
