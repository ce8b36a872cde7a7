#include "protocol/room/room_authority.h"

#include <fmt/format.h>

namespace Crovask::Protocol::Room
{
namespace
{
Verdict No(std::string why)
{
    return {.Allowed = false, .Why = std::move(why)};
}
}

Verdict RoomAuthority::Judge(const RoomMessage& message, const Sender& sender) const
{
    if (std::holds_alternative<Core::AdvancedRules>(message) && !sender.Leads)
        return No("only the leader sets the optional rules");
    if (std::holds_alternative<GameStartEvent>(message) && !sender.Leads)
        return No("only the leader starts the game");
    if (const auto* change = std::get_if<PlayerConfigEvent>(&message))
        return JudgeSeat(*change, sender);
    if (const auto* chat = std::get_if<GameChatEvent>(&message); chat && !chat->eventData)
        return No("it carries no chat item");
    if (const auto* action = std::get_if<GameEvent>(&message); action && !action->eventData)
        return No("it carries no action");
    return {};
}

Verdict RoomAuthority::JudgeSeat(const PlayerConfigEvent& change, const Sender& sender) const
{
    if (change.idx < 0 || change.idx >= Core::SeatCount)
        return No(fmt::format("there is no seat {}", change.idx));
    if (sender.Leads)
        return {};
    // A member may take a free seat, or change or give up his own; the leader settles the rest, and frees the seats of
    // whoever leaves. Whether a seat is free is judged by the events alone, never by who is in the room now: a member
    // who joins later hears them all again, long after their holders have gone, and must come to the same seats.
    const std::optional<Core::PlayerConfig>& held = _seats[change.idx];
    const bool free = !held || !held->OnlineID || held->OnlineID->empty() || *held->OnlineID == sender.MemberId;
    const bool forHimself = !change.playerConfig.OnlineID || *change.playerConfig.OnlineID == sender.MemberId;
    if (!free || !forHimself)
        return No(fmt::format("seat {} is not his to set", change.idx));
    return {};
}

void RoomAuthority::Take(const RoomMessage& message)
{
    if (const auto* change = std::get_if<PlayerConfigEvent>(&message))
        _seats.at(change->idx) = change->playerConfig;
}
}
