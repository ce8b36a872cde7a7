#pragma once

#include "protocol/room/game_events.h"
#include "runtime/json_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// What the game's machines say to each other in a room: one envelope an event of the relay, a JSON object of exactly
/// "event" (a name of `EventNames`) and "payload" (the event's record, with its type names, or a plain value), and
/// the record that each name carries. This is the one reader and the one writer of them.
namespace Crovask::Protocol::Room
{
struct Envelope
{
    /// Empty when the envelope names none.
    std::string Event;
    /// The payload's JSON text; none when the envelope has none.
    std::optional<std::string> Payload;
};

/// Throws with the parser's message when the text is not a JSON object.
Envelope ReadEnvelope(std::string_view text);
/// The envelope's text, indented, as peers have always sent it.
std::string WriteEnvelope(std::string_view event, std::string_view payloadJson);

/// A vote for a rematch. Its payload, a plain value, names the voter for peers that read it; what it names counts for
/// nothing: the vote is its sender's.
struct RematchVote
{
    /// Written, and never read.
    std::string voter;
};
template <>
inline constexpr EventKind EventOf<RematchVote>{EventNames::Rematch, Keeping::Kept};

/// A name that the game does not know; it is only logged.
struct UnknownEvent
{};

/// What one envelope says, by its name: the optional rules for "gameconfig_sync", a seat for "playeroptions_sync",
/// and any name that begins with "game_" and is none of the others is a game action.
using RoomMessage = std::variant<RematchVote, Core::AdvancedRules, PlayerConfigEvent, GameStartEvent, GameChatEvent,
                                 GameEvent, UnknownEvent>;

/// Reads the payload as the record that the name calls for. Throws `DataError` for a payload of another shape, or one
/// that names a type outside the game's own.
RoomMessage ReadRoomMessage(std::string_view event, const std::optional<std::string>& payload);

/// An event of the room as it is sent: its envelope's text, and whether the room keeps it.
struct RoomEventText
{
    std::string Text;
    Keeping Kept = Keeping::Kept;
};

/// A record's payload; a vote's is a plain value.
template <class Record>
std::string WritePayload(const Record& record)
{
    return WriteJson(record);
}
std::string WritePayload(const RematchVote& vote);

/// The one writer of the room's events: the record in its envelope, under the name that is said beside it.
template <class Record>
RoomEventText WriteRoomEvent(const Record& record)
{
    static_assert(EventOf<Record>.Name != nullptr, "a record of the room says beside it what it is sent as");
    return {WriteEnvelope(EventOf<Record>.Name, WritePayload(record)), EventOf<Record>.Kept};
}
}
