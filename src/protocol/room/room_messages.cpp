#include "protocol/room/room_messages.h"

#include "protocol/room/room_names.h"
#include "runtime/json_text.h"
#include "state/game_action.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Crovask::Protocol::Room
{
Envelope ReadEnvelope(std::string_view text)
{
    const auto envelope = nlohmann::json::parse(text);
    if (!envelope.is_object())
        throw std::runtime_error("the envelope is not an object");
    Envelope read;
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
    envelope["payload"] = nlohmann::ordered_json::parse(payloadJson);
    return envelope.dump(4);
}

RoomMessage ReadRoomMessage(std::string_view event, const std::optional<std::string>& payload)
{
    const std::string_view json = payload ? std::string_view(*payload) : std::string_view("null");
    if (event == EventNames::Rematch)
        return RematchVote{};
    if (event == EventNames::GameConfigSync)
        return ReadJson<Core::AdvancedRules>(json);
    if (event == EventNames::PlayerConfigSync)
        return ReadJson<PlayerConfigEvent>(json);
    if (event == EventNames::GameStarted)
        return ReadJson<GameStartEvent>(json);
    if (event == EventNames::Chat)
        return ReadJson<GameChatEvent>(json);
    if (!event.starts_with(EventNames::GamePrefix))
        return UnknownEvent{};
    return ReadJson<GameEvent>(json);
}
}
