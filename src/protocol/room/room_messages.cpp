/*
 * Turns an envelope's text into a typed record, and a name with its payload back into text.
 * Reading goes in two steps: ReadEnvelope takes the name and the payload's JSON text apart, then
 * ReadRoomMessage picks the record by that name and reads the payload as it. The choice walks the
 * alternatives of RoomMessage, so a record added there with a name in EventOf is read with no
 * change here.
 */
#include "protocol/room/room_messages.h"

#include "protocol/room/room_names.h"
#include "runtime/json_text.h"
#include "state/game_action.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <type_traits>

namespace Crovask::Protocol::Room
{
Envelope ReadEnvelope(std::string_view text)
{
    const auto envelope = nlohmann::json::parse(text);
    if (!envelope.is_object())
        throw std::runtime_error("the envelope is not an object");
    Envelope read;
    // A name that is not text is read as an empty one and not refused.
    if (const auto name = envelope.find("event"); name != envelope.end())
        read.Event = name->is_string() ? name->get<std::string>() : std::string();
    if (const auto payload = envelope.find("payload"); payload != envelope.end())
        read.Payload = payload->dump();
    return read;
}

std::string WriteEnvelope(std::string_view event, std::string_view payloadJson)
{
    nlohmann::ordered_json envelope;
    envelope["event"] = event;
    // Parsed again so that it nests as JSON and not as a quoted string; text that is not JSON
    // throws here.
    envelope["payload"] = nlohmann::ordered_json::parse(payloadJson);
    return envelope.dump(4);
}

namespace
{
template <class Record>
Record ReadPayload(std::string_view json)
{
    return ReadJson<Record>(json);
}

// Leaves the payload unread, so a vote is accepted whatever its payload holds.
template <>
RematchVote ReadPayload<RematchVote>(std::string_view)
{
    return {};
}

/// Reads the record when the envelope says its name.
template <class Record>
bool ReadIfNamed(std::string_view event, std::string_view json, std::optional<RoomMessage>& read)
{
    if constexpr (EventOf<Record>.Name == nullptr)
        return false;
    else
    {
        if (event != EventOf<Record>.Name)
            return false;
        read.emplace(std::in_place_type<Record>, ReadPayload<Record>(json));
        return true;
    }
}

/// The record whose name the envelope says, of those that say one.
template <class... Record>
std::optional<RoomMessage> ReadNamed(std::string_view event, std::string_view json,
                                     std::type_identity<std::variant<Record...>>)
{
    std::optional<RoomMessage> read;
    (void)(ReadIfNamed<Record>(event, json, read) || ...);
    return read;
}
}

RoomMessage ReadRoomMessage(std::string_view event, const std::optional<std::string>& payload)
{
    const std::string_view json = payload ? std::string_view(*payload) : std::string_view("null");
    if (std::optional<RoomMessage> read = ReadNamed(event, json, std::type_identity<RoomMessage>()))
        return std::move(*read);
    // Must follow the named records: "game_started" begins with the prefix too, and would
    // otherwise be read as a GameEvent.
    if (!event.starts_with(EventNames::GamePrefix))
        return UnknownEvent{};
    return ReadPayload<GameEvent>(json);
}

std::string WritePayload(const RematchVote& vote)
{
    return WriteJson(vote.voter);
}
}
