#pragma once

#include "protocol/relay/relay_messages.h"

namespace Crovask::Online
{
class RelayClient;

/// Whether a room's game has begun: its property "started" is there and true.
struct RelayExtensions
{
    /// A room as the lobby lists it.
    static bool IsStarted(const Protocol::Relay::RoomSummary& room);
    /// The joined room; false outside one.
    static bool IsStarted(const RelayClient& client);
};
}
