#pragma once

#include "controller/remote/game_room.h"
#include "runtime/subscription.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <array>
#include <optional>
#include <string>

namespace Crovask::Core
{
/// The controller's side of an online game. Every machine runs the whole game, and only actions travel.
///
/// While "Speedy Telegraph" lets hunters on several machines act at once, the leader puts their turn actions in order:
/// they are sent as requests, and nobody logs one until the leader has sent it back.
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
    bool NeedsAuthority(const IGameAction& action) const;
    /// Whether it is, and the card is in play for hunters on several machines.
    bool IsOrderedByLeader(const IGameAction& action) const;
    /// The way out for a local action that `IsOrderedByLeader`.
    void SubmitToLeader(const ActionPtr& action);
    /// Sends an action of this machine's, which it logs when the room echoes it back, as every other member does.
    void SendAndAwaitEcho(const ActionPtr& action);
    /// This machine has sent an action that it has not logged yet: a request that the leader has neither logged nor
    /// turned down, or its own action that the room has not echoed.
    bool AwaitsConfirmation() const;
    /// That action; null when there is none.
    ActionPtr AwaitedAction() const { return _awaitingEcho ? _awaitingEcho : _request; }

    /// Tells the room that the game has ended, if this machine leads it.
    void AnnounceGameOver();

    /// Whether what the member sent counts for the seat: he holds it, or it is a computer seat that no member hosts, or
    /// one whose holder has left, and he led the room when he sent it.
    bool MayActFor(int seat, const std::string& senderId, bool sentByLeader) const;
    /// The same for what the member sent beside the log, such as a marker, as the seat is held now. It waits in no
    /// order behind what a leaver sent before he went, so no departure keeps the seat his for it: once he has gone,
    /// what comes from him is late, and the leader speaks for the seat that the computer now plays.
    bool HoldsSeat(int seat, const std::string& senderId, bool sentByLeader) const;

private:
    /// A seat's human, who has left, and how many messages had arrived by then.
    struct Departure
    {
        std::string MemberId;
        std::size_t Until;
    };

    RoomAction TakeMessage();
    /// Logs this machine's action that the room has just echoed; false when the message is not that echo.
    bool TakeEcho(const RoomAction& message);
    Task<> Receive(RoomAction message);
    void ReceiveRequest(const RoomAction& message);
    void ReceiveConfirmation(const RoomAction& message);
    void Confirm(const ActionPtr& action);
    void Reject(const ActionPtr& action);
    bool IsOld(const IGameAction& action) const;
    /// The room already holds, behind this request, the leader's action for its place.
    bool IsAnsweredInRoom(const IGameAction& action) const;
    /// The log holds this very action at its place.
    bool IsLogged(const IGameAction& action) const;
    /// The entry at the log's next place is logged by the leader's order; or whether one at that place was.
    void NoteOrderedPlace();
    bool WasOrderedPlace(int place) const;
    void ReportIfForked(const IGameAction& action) const;
    bool IsWellFormed(const RoomAction& message) const;
    bool IsEntitled(const RoomAction& message) const;
    bool IsAwaited(const RoomAction& message) const;
    /// The rules allow the turn now. Asked where the game would take it next.
    bool IsPermitted(const RoomAction& message) const;
    bool MayActFor(int seat, const RoomAction& message) const;
    void OnMemberLeft(const std::string& memberId);
    void FreeSeatsOfAbsentHolders();
    void OnChat(const RoomChat& chat);

    IGameRoom& _room;
    GameController& _controller;
    std::size_t _messagesTaken = 0;
    std::array<std::optional<Departure>, SeatCount> _departures;
    /// The request that the leader has not answered yet. Until he has, another would race it.
    ActionPtr _request;
    /// This machine's action that the room has not echoed yet. Until it has, nothing else is sent for its place.
    ActionPtr _awaitingEcho;
    /// Refusals that this machine sent as leader and has not heard back yet.
    std::vector<ActionPtr> _unechoedRefusals;
    /// The places of the log that the leader's order filled, under "Speedy Telegraph", as this machine logged them.
    std::vector<bool> _orderedPlaces;
    /// Whether the seats have been looked over for holders who had gone before this game could hear of it.
    bool _seatsCheckedForAbsentHolders = false;
    Subscription _leaving;
    Subscription _chatting;
    Subscription _rejoining;
};
}
