#pragma once

#include "protocol/relay/relay_messages.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Nearly everything a busy room hears is events, and each is echoed to every member. So an event is read for what the
// relay needs of it, straight from its text, and its echo is written once around its content as it came, still
// escaped: the same text, member for member and byte for byte, as `WriteRelayMessage` would give for `EventRaised`.
namespace Crovask::Server::Relay
{
/// What the relay needs of a `RaiseEvent`.
struct PlainEvent
{
    std::uint32_t RequestId = 0;
    int Code = 0;
    Protocol::Relay::EventCache Cache = Protocol::Relay::EventCache::None;
    /// The content between its quotes, escaped as the relay writes it, and its length once unescaped. It points into
    /// the text read.
    std::string_view EscapedContent;
    std::size_t ContentSize = 0;
};

/// Reads a `RaiseEvent` written as clients write one: an object of its own members, each once, whole numbers in their
/// range, and content escaped as the relay writes text. Anything else, whether a `RaiseEvent` or not, is left to the
/// full reader: nullopt.
std::optional<PlainEvent> ReadPlainEvent(std::string_view text);

/// `text` as the relay writes a text value, quotes and all.
std::string Quoted(std::string_view text);

/// An event's echo on its way to its room: written up to its stamp where it was read, and stamped in the room.
struct Echo
{
    std::uint32_t RequestId = 0;
    bool Kept = false;
    std::size_t ContentSize = 0;
    std::string Text;
};

/// Begins the echo of `event`, with room for a stamp that names a sender whose quoted id is about so long.
Echo BeginEcho(const PlainEvent& event, std::size_t quotedSenderId);
/// The same for one read whole.
Echo BeginEcho(const Protocol::Relay::RaiseEvent& event, std::size_t quotedSenderId);
/// Ends the echo with the room's stamp: who sent it, as the room knows him, and its place in the room's order.
void Stamp(Echo& echo, int sender, std::int64_t sequence, std::string_view quotedSenderId, bool senderLeads);
}
