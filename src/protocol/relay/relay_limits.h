#pragma once

#include <cstddef>

/// What the relay takes of a client's names, which the game's other services keep to as well.
namespace Crovask::Protocol::Relay
{
/// The longest room name, member name or property key, in bytes.
inline constexpr std::size_t MaxNameBytes = 128;
/// The codes that an event may have: 0 to this.
inline constexpr int MaxEventCode = 255;
}
