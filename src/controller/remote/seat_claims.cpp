/*
 * Decides whether the sender of a room message may act for the seat that its action concerns.
 * `RemotePlay` counts each message as it takes it and then asks `IsEntitled`, which finds the seat
 * and passes it through `MayActFor` to `HoldsSeat`. `Release` gives a departed member's seats to
 * the AI, yet that count lets what he sent before leaving still pass as his.
 */
#include "controller/remote/seat_claims.h"

#include "actions/actions.h"
#include "controller/game_controller.h"
#include "controller/game_services.h"
#include "controller/log/decision_road.h"
#include "controller/ui_delegate.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/log_markers.h"

#include <algorithm>

namespace Crovask::Core
{
SeatClaims::SeatClaims(const IGameRoom& room, GameController& controller) : _room(room), _controller(controller) {}

bool SeatClaims::IsEntitled(const RoomAction& message) const
{
    const IGameAction& action = *message.Action;
    const OpenQuestion* question = _controller.Road().CurrentQuestion();
    const auto answer = std::dynamic_pointer_cast<ConfirmTradeAction>(_controller.GetLastProcessedAction());

    bool entitled = false;
    // The order of the cases matters: a closing marker behind a refused trade belongs to the
    // trader's seat, and would fall to the leader alone if the general marker case came first. An
    // action that names no seat passes only as an answer to the open question, from whoever may
    // act for the seat asked.
    if (IsA<DebugEditAction>(action))
        entitled = !_controller.Services().IsPublicBuild && _room.HasPlayer(message.SenderId);
    else if (action.PlayerIdx != NoSeat)
        entitled = MayActFor(action.PlayerIdx, message);
    else if (IsA<TradeConcludedMarker>(action) && answer && !answer->Choice)
        entitled = MayActFor(answer->TraderPlayerIdx, message);
    else if (IsAnyOf<PhaseConcludedMarker, TradeConcludedMarker>(action))
        entitled = message.SentByLeader;
    else
        entitled = question && question->IsAnsweredBy(action) && MayActFor(question->SeatIndex, message);

    if (!entitled)
        Log::Warning("Refusing {} from {}, who may not send it", action.ToString(), message.SenderId);
    return entitled;
}

bool SeatClaims::MayActFor(int seat, const RoomAction& message) const
{
    return MayActFor(seat, message.SenderId, message.SentByLeader);
}

bool SeatClaims::MayActFor(int seat, const std::string& senderId, bool sentByLeader) const
{
    // The index can come straight from a received action, so it is checked before it reaches
    // `_departures`.
    if (seat < 0 || seat >= SeatCount)
        return false;
    // While the departure lasts, even the leader is turned down for this seat.
    if (const auto& departure = _departures[seat]; departure && _messagesTaken <= departure->Until)
        return senderId == departure->MemberId;
    return HoldsSeat(seat, senderId, sentByLeader);
}

bool SeatClaims::HoldsSeat(int seat, const std::string& senderId, bool sentByLeader) const
{
    if (seat < 0 || seat >= SeatCount)
        return false;
    const Player& player = _controller.State().PlayerAt(seat);
    const std::optional<std::string>& holder = player.Config.OnlineID;
    // A seat without a holder is the leader's to play if it is an AI's, and otherwise nobody's.
    if (!holder || holder->empty())
        return player.IsAI() && sentByLeader;
    if (*holder == senderId)
        return true;
    // The holder has left the room, and this machine was away when he did: the leader plays his seat on.
    return !_room.HasPlayer(*holder) && sentByLeader;
}

void SeatClaims::Release(const std::string& memberId)
{
    for (Player& player : _controller.State().Players)
    {
        if (player.Config.OnlineID != memberId)
            continue;
        // With 5 messages taken and 3 waiting, `Until` is 8: the sixth to eighth are judged as the
        // departed member's time, the ninth by `HoldsSeat`.
        _departures[player.Seat] = Departure{memberId, _messagesTaken + _room.Messages.size()};
        _controller.UIDelegate().StopWaitingForRemotePlayer(player.Seat);
        _controller.ReassignSeat(player.Seat, PlayerType::AI);
    }
}

std::vector<std::string> SeatClaims::AbsentHolders() const
{
    std::vector<std::string> absent;
    for (const Player& player : _controller.State().Players)
    {
        const std::optional<std::string>& holder = player.Config.OnlineID;
        // A member with two seats is listed once, since `Release` frees all his seats in one call.
        if (holder && !holder->empty() && !_room.HasPlayer(*holder) &&
            std::ranges::find(absent, *holder) == absent.end())
            absent.push_back(*holder);
    }
    return absent;
}
}
