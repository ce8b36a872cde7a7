#pragma once

#include "server/node_limits.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Server
{
/// How one crovask-server process runs. Every field has a default that serves one machine.
struct ServerOptions
{
    static constexpr std::uint16_t DefaultPort = 7480;

    std::string Host = "127.0.0.1";
    /// 0 takes any free port.
    std::uint16_t Port = DefaultPort;
    /// Where the SQLite database, the outbox of mails and the title content live.
    std::filesystem::path DataFolder;
    /// "sqlite:PATH", or "postgresql://..."; empty is SQLite in the data folder.
    std::string Database;
    /// TLS is on when both are given.
    std::filesystem::path Certificate;
    std::filesystem::path PrivateKey;
    /// The address that other nodes send clients on to, when several share one database; empty is ws://Host:Port.
    std::string PublicAddress;
    unsigned IoThreads = 0;
    unsigned WorkerThreads = 0;
    /// What the node holds back, from --config and the flags named by the limit table.
    NodeLimits Limits;

    /// ws:// or wss:// and where this process listens.
    std::string Address(std::uint16_t boundPort) const;
};

/// The data folder that a process given none uses: below $XDG_DATA_HOME, or ~/.local/share.
std::filesystem::path DefaultDataFolder();

struct ParsedOptions
{
    std::optional<ServerOptions> Options;
    /// The text of --help, or why the arguments were refused; printed by the caller.
    std::string Message;
    int ExitCode = 0;
};

ParsedOptions ParseServerOptions(const std::vector<std::string>& arguments);
}
