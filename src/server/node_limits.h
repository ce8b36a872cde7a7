#pragma once

#include "server/backend/backend_settings.h"
#include "server/relay/relay_limits.h"
#include "server/transport/listener.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Server
{
/// Every limit of one node, each where the part it holds back reads it: the listener's, the relay's and the
/// backend's. An operator sets them by name, from --config and from flags; `LimitTable` names them all.
struct NodeLimits
{
    ListenerLimits Listener;
    Relay::RelayLimits Relay;
    /// Only the limits of the backend's settings are set here; the rest of them the server fills in itself.
    Backend::BackendSettings Backend;
};

/// One limit an operator may set: its name (as a flag, --NAME, and as a key of the config file), how it is read and
/// written as a whole number, and a line of help.
struct LimitEntry
{
    std::string_view Name;
    std::string_view Help;
    std::function<std::uint64_t(const NodeLimits&)> Get;
    std::function<void(NodeLimits&, std::uint64_t)> Set;
    /// The smallest value that makes sense: 0 would stop most of the node, or spin it.
    std::uint64_t Least = 1;
    /// The largest: beyond it a number is a mistake rather than a wish, and could have the node make threads, or
    /// take memory, until the machine has none.
    std::uint64_t Most = 0x7fffffff;
};

std::span<const LimitEntry> LimitTable();
const LimitEntry* FindLimit(std::string_view name);

/// The help of every limit with its default, one line each, for --help.
std::string DescribeLimits();
/// Every limit as it is now, on one line, for the log at start.
std::string SummariseLimits(const NodeLimits& limits);

/// Sets a limit from its text; why not, or nothing.
std::string SetLimit(NodeLimits& limits, std::string_view name, std::string_view value);
/// Reads a JSON object of limits by name; why not, or nothing. A name given twice is refused, as is a file that is
/// no plain file.
std::string ReadLimitsFile(NodeLimits& limits, const std::filesystem::path& file);

/// Holds the limits to what the machine gives: connections stay below the open files that this process may have,
/// leaving some for the database, the logs and the files it serves. With no cap set, the cap is all that the files
/// allow. A room keeps less than a joiner's send queue holds. Each limit it lowers is told in one line.
std::vector<std::string> FitLimitsToMachine(NodeLimits& limits, std::uint64_t openFiles);
}
