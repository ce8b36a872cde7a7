/*
 * Turns the command line into a complete `ServerOptions`, or into a message and an exit code. The
 * loop reads pairs of flag and value and refuses at the first bad one, while limits are only
 * collected. After it come the checks and steps that need every flag: the TLS pair, the limits
 * file, the limit flags over it, and last the defaults for what is still unset.
 */
#include "server/server_options.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

namespace Crovask::Server
{
namespace
{
// Ends on the heading of the limits because `--help` appends their descriptions to it.
constexpr std::string_view Usage = R"(Usage: crovask-server [OPTION...]

Runs the relay that online games meet in and the backend that keeps accounts, statistics and friends, both on one
port. With no options it listens on 127.0.0.1:7480 and keeps its data in SQLite in its data folder. It prints the
address that players give the game as its first line once it is ready, and stops cleanly on Ctrl-C or SIGTERM.

  --host ADDRESS        the address to listen on (default 127.0.0.1; 0.0.0.0 for every interface, :: for IPv6 too)
  --port PORT           the port to listen on (default 7480; 0 for any free port)
  --data DIR            the data folder (default $XDG_DATA_HOME/crovask-server or ~/.local/share/crovask-server)
  --database URL        sqlite:PATH, or postgresql://USER@HOST/NAME for several servers on one database
  --certificate FILE    a PEM certificate chain; with --key, every connection uses TLS
  --key FILE            the PEM private key of the certificate
  --public-address URL  the address other servers send players on to (default: where this one listens)
  --threads N           the threads that move bytes (default: one a core)
  --workers N           the threads that answer requests (default: one a core)
  --config FILE         a JSON object of limits by name, such as {"frame-bytes": 65536}; flags go over it
  --help                shows this text

Limits, each also a key of the --config file:
)";

// The whole text must be a number: "80x" stops early, while "" and "-1" do not parse. `value` may
// be written even when the result is false, as for 70000 against 65535, so use it only on true.
bool ReadNumber(const std::string& text, unsigned long long highest, unsigned long long& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= highest;
}
}

std::string ServerOptions::Address(std::uint16_t boundPort) const
{
    const bool tls = !Certificate.empty() && !PrivateKey.empty();
    const std::string host = Host.find(':') != std::string::npos ? fmt::format("[{}]", Host) : Host;
    return fmt::format("{}://{}:{}", tls ? "wss" : "ws", host, boundPort);
}

std::filesystem::path DefaultDataFolder()
{
    // A variable that is set but empty counts as unset, here and for `HOME`.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "crovask-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/crovask-server";
    return std::filesystem::current_path() / "crovask-server-data";
}

ParsedOptions ParseServerOptions(const std::vector<std::string>& arguments)
{
    ServerOptions options;
    std::filesystem::path config;
    // Kept in the order given until the file has been read, since `--config` may come after them.
    std::vector<std::pair<std::string, std::string>> limits;
    const auto refuse = [](std::string why) {
        return ParsedOptions{.Message = fmt::format("crovask-server: {}\nTry crovask-server --help.", why),
                             .ExitCode = 2};
    };
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& flag = arguments[index];
        if (flag == "--help" || flag == "-h")
            return {.Message = std::string(Usage) + DescribeLimits()};
        static constexpr std::string_view known[] = {"--host",        "--port",  "--data",           "--database",
                                                     "--certificate", "--key",   "--public-address", "--threads",
                                                     "--workers",     "--config"};
        // `FindLimit` sees the name without its dashes. The prefix test must come first, as
        // `substr(2)` throws on a text shorter than two characters.
        const bool isLimit = flag.starts_with("--") && FindLimit(std::string_view(flag).substr(2));
        if (!isLimit && std::ranges::find(known, flag) == std::end(known))
            return refuse(fmt::format("unknown option '{}'", flag));
        if (index + 1 >= arguments.size())
            return refuse(fmt::format("{} needs a value", flag));
        // Takes the next argument whatever it looks like, so `--data --help` names a folder.
        // Moving `index` here keeps the loop from reading the value as a flag.
        const std::string& value = arguments[++index];
        // A numeric flag with a bad value fails its own condition and falls through to the last
        // branch. The flag is known by then, so only `--port`, `--threads` and `--workers` can end
        // there. `--threads 0` is refused too, although 0 is the field's own mark for unset.
        unsigned long long number = 0;
        if (isLimit)
            limits.emplace_back(flag.substr(2), value);
        else if (flag == "--config")
            config = value;
        else if (flag == "--host")
            options.Host = value;
        else if (flag == "--port" && ReadNumber(value, 65535, number))
            options.Port = static_cast<std::uint16_t>(number);
        else if (flag == "--data")
            options.DataFolder = value;
        else if (flag == "--database")
            options.Database = value;
        else if (flag == "--certificate")
            options.Certificate = value;
        else if (flag == "--key")
            options.PrivateKey = value;
        else if (flag == "--public-address")
            options.PublicAddress = value;
        else if (flag == "--threads" && ReadNumber(value, 1024, number) && number > 0)
            options.IoThreads = static_cast<unsigned>(number);
        else if (flag == "--workers" && ReadNumber(value, 1024, number) && number > 0)
            options.WorkerThreads = static_cast<unsigned>(number);
        else
            return refuse(fmt::format("{} takes a number, not '{}'", flag, value));
    }
    // Can only be judged after the loop, as the two may come in either order. It refuses when
    // exactly one is set.
    if (options.Certificate.empty() != options.PrivateKey.empty())
        return refuse("--certificate and --key go together");
    if (!config.empty())
    {
        if (std::string why = ReadLimitsFile(options.Limits, config); !why.empty())
            return refuse(why);
    }
    // An empty answer from `SetLimit` means that the limit was taken; any other text is the reason
    // for refusing.
    for (const auto& [name, value] : limits)
    {
        if (std::string why = SetLimit(options.Limits, name, value); !why.empty())
            return refuse(why);
    }
    if (options.DataFolder.empty())
        options.DataFolder = DefaultDataFolder();
    // `hardware_concurrency` may return 0 when it cannot tell, and the thread counts must not stay
    // 0.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (options.IoThreads == 0)
        options.IoThreads = cores;
    if (options.WorkerThreads == 0)
        options.WorkerThreads = cores;
    // `Options` is set only here, which tells success from `--help`, as both leave the exit code
    // at 0.
    return {.Options = options};
}
}
