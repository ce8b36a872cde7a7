#pragma once

#include "controller/remote/game_room.h"
#include "runtime/subscription.h"
#include "state/fwd.h"

#include <string>
#include <vector>

namespace Crovask::Core
{
class GameController;

/// While "Speedy Telegraph" lets hunters on several machines act at once, the leader puts their turn actions in order:
/// they go to him as requests, and he sends each back to be logged, or turns it down in the chat. This keeps what that
/// takes on every machine: which actions he orders, this machine's request that he has not answered, the refusals it
/// sent as leader, and the places of the log that his order filled.
class LeaderOrder
{
public:
    LeaderOrder(IGameRoom& room, GameController& controller);

    /// Whether this kind of action is one that the leader orders under "Speedy Telegraph".
    bool NeedsAuthority(const IGameAction& action) const;
    /// Whether it is, and the card is in play for hunters on several machines.
    bool IsOrderedByLeader(const IGameAction& action) const;

    /// The request that the leader has not answered yet; null when there is none. Until he has, another would race it.
    const ActionPtr& Request() const { return _request; }
    void AwaitAnswer(const ActionPtr& request)
    {
        _request = request;
        _requestHeardBack = false;
        _requestLeader = _room.Leader();
    }
    /// The request counts as answered, and the game asks again.
    void ForgetRequest() { _request.reset(); }
    /// A member has gone for good: a request that went to him as leader, and that he left unanswered, is forgotten.
    void NoteMemberLeft(const std::string& memberId);
    /// The message is the room's copy of that request, which the leader takes where every other machine takes it.
    bool IsRequestCopy(const RoomAction& message) const;
    /// This machine has taken the room's copy of its request: the room holds it.
    void NoteRequestHeardBack() { _requestHeardBack = true; }

    /// Logs at the next place an action that the leader sent back; the answer to this machine's request, if it is that.
    void Confirm(const ActionPtr& action);
    /// Turns a request down, as leader.
    void Reject(const ActionPtr& action);
    /// The room already holds, behind this request, the leader's action for its place.
    bool IsAnsweredInRoom(const IGameAction& action) const;
    /// The entry at the log's next place is logged by the leader's order; or whether one at that place was.
    void NoteOrderedPlace();
    bool WasOrderedPlace(int place) const;

private:
    void OnChat(const RoomChat& chat);
    void OnRejoined();

    IGameRoom& _room;
    GameController& _controller;
    ActionPtr _request;
    /// The room's copy of the request has come back, here or into the room's messages that wait to be taken.
    bool _requestHeardBack = false;
    /// Who led the room as the request went, or as this machine rejoined it while the request was awaited; none if
    /// this machine did not know.
    std::string _requestLeader;
    /// Refusals that this machine sent as leader and has not heard back yet.
    std::vector<ActionPtr> _unechoedRefusals;
    /// The places of the log that the leader's order filled, under "Speedy Telegraph", as this machine logged them.
    std::vector<bool> _orderedPlaces;
    Subscription _chatting;
    Subscription _rejoining;
};
}
