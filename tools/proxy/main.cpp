// crovask-proxy: a bad network between clients and a server, for soak runs and by hand.
//
//     crovask-proxy --to 127.0.0.1:7480 [--port 0] [--seed 1] [--delay MS] [--stall P] [--cut P] [--spare N]
//
// It prints its own address (ws://127.0.0.1:PORT) as its first line once it listens, and runs until SIGINT or SIGTERM.

#include "fault_proxy.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

using namespace Crovask::Tools::Proxy;

namespace
{
constexpr const char* Usage =
    "usage: crovask-proxy --to HOST:PORT [--port PORT] [--seed N] [--delay MS] [--stall CHANCE] [--cut CHANCE]\n"
    "                     [--spare PIECES]\n"
    "  --to      where connections go on to\n"
    "  --port    where it listens on 127.0.0.1; 0, the default, takes any free port\n"
    "  --seed    the seed of every fault (1)\n"
    "  --delay   each piece waits from 0 to this many milliseconds (0)\n"
    "  --stall   the chance, for each piece, that its connection goes silent both ways (0)\n"
    "  --cut     the chance, for each piece, that its connection is cut (0)\n"
    "  --spare   the first pieces of each connection pass untouched (0)";
}

// Exits with 0 after `--help` or a stop signal, 1 when the proxy cannot start, and 2 when the
// options cannot be read.
int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string to;
    std::uint16_t port = 0;
    FaultPlan plan;
    try
    {
        for (std::size_t i = 0; i < arguments.size(); ++i)
        {
            const std::string& name = arguments[i];
            // Looked for before a value is demanded, because it is the one option that has none.
            if (name == "--help")
            {
                fmt::print("{}\n", Usage);
                return 0;
            }
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(name + " needs a value");
            // Moves `i` onto the value, so that the loop's own step goes on to the next name. An
            // option given twice keeps its last value.
            const std::string& value = arguments[++i];
            if (name == "--to")
                to = value;
            else if (name == "--port")
                port = static_cast<std::uint16_t>(std::stoul(value));
            else if (name == "--seed")
                plan.Seed = std::stoull(value);
            else if (name == "--delay")
                plan.MaxDelay = std::chrono::milliseconds(std::stoll(value));
            else if (name == "--stall")
                plan.StallChance = std::stod(value);
            else if (name == "--cut")
                plan.CutChance = std::stod(value);
            else if (name == "--spare")
                plan.SparedPieces = std::stoi(value);
            else
                throw std::invalid_argument("unknown option " + name);
        }
        // This catches a missing `--to` as well, since `to` then holds no colon.
        if (to.find(':') == std::string::npos)
            throw std::invalid_argument("--to HOST:PORT is needed");
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "crovask-proxy: {}\n{}\n", error.what(), Usage);
        return 2;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before `Start`, because the proxy's thread inherits the mask. Otherwise a signal
    // could end the process by its default action instead of waiting for `sigwait` below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const std::size_t colon = to.rfind(':');
    FaultProxy proxy(to.substr(0, colon), static_cast<std::uint16_t>(std::stoul(to.substr(colon + 1))), plan, port);
    try
    {
        proxy.Start();
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "crovask-proxy: {}\n", error.what());
        return 1;
    }
    fmt::print("ws://127.0.0.1:{}\n", proxy.Port());
    // Output to a pipe is buffered, so without this a program that started the proxy would not get
    // the address while it runs.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    proxy.Stop();
    // Read after `Stop` has joined the thread, so the counts no longer change. They go to stderr,
    // which leaves the address alone on stdout.
    const ProxyCounts counts = proxy.Counts();
    fmt::print(stderr, "crovask-proxy: {} connections, {} stalled, {} cut, {} bytes\n", counts.Connections,
               counts.Stalled, counts.Cut, counts.Bytes);
    return 0;
}
