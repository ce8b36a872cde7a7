#pragma once

#include "protocol/relay/relay_messages.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

/// How members and rooms keep their properties. The relay and every client apply a change in the same way, so each
/// sees the same keys in the same order.
namespace Crovask::Protocol::Relay
{
/// The value of a key; none when it is not set.
std::optional<std::int64_t> FindProperty(const Properties& properties, std::string_view key);

/// Sets each key of `changes` to its new value where it stands, and adds a new key at the end, as long as no more
/// than `limit` keys are held; a new key beyond that is dropped.
void MergeProperties(Properties& properties, const Properties& changes,
                     std::size_t limit = std::numeric_limits<std::size_t>::max());

/// How many keys `properties` would hold once `changes` were merged into it.
std::size_t MergedSize(const Properties& properties, const Properties& changes);
}
