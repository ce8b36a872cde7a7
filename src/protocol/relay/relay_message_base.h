#pragma once

#include "runtime/archive.h"
#include "runtime/record.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// What every message between the game's client and the relay is made of; the messages themselves are in
/// relay_messages.h.
namespace Crovask::Protocol::Relay
{
/// Member and room properties are small whole numbers; a flag is 0 or 1. Keys and order are the writer's.
using Properties = std::vector<std::pair<std::string, std::int64_t>>;

/// Whether a raised event stays in the room for those who join later, and for how long.
enum class EventCache : std::uint8_t
{
    /// Delivered to those in the room now, and to nobody later.
    None = 0,
    /// Kept until the room closes, and replayed in order to everyone who joins or rejoins.
    Room = 1,
    /// As `Room`; kept even when its sender leaves the room for good.
    Global = 2,
};

class RelayMessage : public Record
{
public:
    static const TypeTable& Types();
    void Describe(Archive& archive) override;

    std::uint32_t RequestId = 0;
};
}
