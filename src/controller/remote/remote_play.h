#pragma once

#include "controller/remote/game_room.h"
#include "controller/remote/leader_order.h"
#include "controller/remote/seat_claims.h"
#include "runtime/subscription.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <string>

namespace Crovask::Core
{
/// The controller's side of an online game. Every machine runs the whole game, and only actions travel: this takes them
/// from the room one at a time, judges each in the state that it was sent for, and logs what passes. Who may act for a
/// seat is `SeatClaims`'s to say, and the leader's order under "Speedy Telegraph" is `LeaderOrder`'s to keep.
class RemotePlay
{
public:
    RemotePlay(IGameRoom& room, GameController& controller);

    IGameRoom& Room() const { return _room; }

    /// Takes messages from the room until one of them is logged. The rest wait, so that each message is judged in the
    /// state that it was sent for, however far this machine lags behind.
    Task<> NetPump();
    /// The room holds messages that `NetPump` would take now. Those waiting as the game starts are what was played
    /// before this machine came into it, and a replay takes them as it takes a saved log.
    bool HasMessagesToTake() const { return _room.KnowsMembers() && !_room.Messages.empty(); }

    /// Whether this kind of action is one that the leader orders under "Speedy Telegraph".
    bool NeedsAuthority(const IGameAction& action) const { return _order.NeedsAuthority(action); }
    /// Whether it is, and the card is in play for hunters on several machines.
    bool IsOrderedByLeader(const IGameAction& action) const { return _order.IsOrderedByLeader(action); }
    /// The way out for a local action that `IsOrderedByLeader`.
    void SubmitToLeader(const ActionPtr& action);
    /// Sends an action of this machine's, which it logs when the room echoes it back, as every other member does.
    void SendAndAwaitEcho(const ActionPtr& action);
    /// This machine has sent an action that it has not logged yet: a request that the leader has neither logged nor
    /// turned down, or its own action that the room has not echoed.
    bool AwaitsConfirmation() const;
    /// That action; null when there is none.
    ActionPtr AwaitedAction() const { return _awaitingEcho ? _awaitingEcho : _order.Request(); }

    /// Tells the room that the game has ended, if this machine leads it.
    void AnnounceGameOver();

    /// See `SeatClaims`.
    bool MayActFor(int seat, const std::string& senderId, bool sentByLeader) const
    {
        return _seats.MayActFor(seat, senderId, sentByLeader);
    }
    bool HoldsSeat(int seat, const std::string& senderId, bool sentByLeader) const
    {
        return _seats.HoldsSeat(seat, senderId, sentByLeader);
    }

private:
    RoomAction TakeMessage();
    /// Logs this machine's action that the room has just echoed; false when the message is not that echo.
    bool TakeEcho(const RoomAction& message);
    Task<> Receive(RoomAction message);
    /// The leader's side of "Speedy Telegraph": a hunter's request, sent back to be logged or turned down.
    void ReceiveRequest(const RoomAction& message);
    /// Everyone else's: what the leader sent back.
    void ReceiveConfirmation(const RoomAction& message);
    bool IsOld(const IGameAction& action) const;
    /// The log holds this very action at its place.
    bool IsLogged(const IGameAction& action) const;
    void ReportIfForked(const IGameAction& action) const;
    bool IsWellFormed(const RoomAction& message) const;
    bool IsAwaited(const RoomAction& message) const;
    /// The rules allow the turn now. Asked where the game would take it next.
    bool IsPermitted(const RoomAction& message) const;
    void OnMemberLeft(const std::string& memberId);
    void FreeSeatsOfAbsentHolders();

    IGameRoom& _room;
    GameController& _controller;
    SeatClaims _seats;
    LeaderOrder _order;
    /// This machine's action that the room has not echoed yet. Until it has, nothing else is sent for its place.
    ActionPtr _awaitingEcho;
    /// Whether the seats have been looked over for holders who had gone before this game could hear of it.
    bool _seatsCheckedForAbsentHolders = false;
    Subscription _leaving;
};
}
