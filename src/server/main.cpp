#include "server/server_host.h"
#include "server/transport/open_files.h"
#include "server/transport/server_log.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace Crovask::Server;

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

    // Whoever starts the server reads first where it listens: what it says while it starts waits until then.
    std::vector<std::pair<ServerLog::Level, std::string>> starting;
    auto holding = std::make_optional<ServerLog::Capture>(
        [&](ServerLog::Level level, std::string_view line) { starting.emplace_back(level, line); });
    const auto sayWhatWasHeld = [&] {
        holding.reset();
        for (const auto& [level, line] : starting)
            ServerLog::Write(level, line);
    };

    {
        const OpenFileLimit files = RaiseOpenFileLimit();
        ServerLog::Info("Open files: {} (was {}, hard limit {})", files.Now, files.Before, files.Hard);
    }
    ServerHost server(*parsed.Options);
    try
    {
        server.Start();
    }
    catch (const std::exception& error)
    {
        sayWhatWasHeld();
        fmt::print(stderr, "crovask-server: {}\n", error.what());
        return 1;
    }
    // Tools and tests read this first line to learn where the server is.
    fmt::print("{}\n", server.Address());
    std::fflush(stdout);
    sayWhatWasHeld();

    int signal = 0;
    sigwait(&stopSignals, &signal);
    ServerLog::Info("Stopping on {}", signal == SIGINT ? "Ctrl-C" : "SIGTERM");
    server.Stop();
    ServerLog::Info("Stopped");
    return 0;
}
