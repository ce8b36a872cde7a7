#pragma once

#include "protocol/relay/relay_messages.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Crovask::Server::Relay
{
/// How the relay knows who says Hello. The id that a Hello claims is never taken: a member whose Hello carries the
/// ticket of his session is the session's player, and one without a ticket is given an id of the connection's own.
struct MemberIds
{
    /// The player whose session the ticket is; none when it is no session of this server or has ended. It may block,
    /// and runs off the I/O threads. Without it every ticket is refused.
    std::function<std::optional<std::string>(std::string_view ticket)> SessionPlayer;
    /// The id of a connection whose Hello carries no ticket.
    std::function<std::string(const Protocol::Relay::Hello& hello)> Unsigned = &DrawnId;

    /// 32 random hexadecimal digits, which nobody can name before the relay has drawn them.
    static std::string DrawnId(const Protocol::Relay::Hello& hello);
};
}
