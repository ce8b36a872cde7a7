#include "controller/remote/leader_order.h"

#include "actions/actions.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/ui_delegate.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/log_markers.h"

#include <algorithm>
#include <string_view>

namespace Crovask::Core
{
namespace
{
struct AuthorityRuling
{
    bool Needed;
    std::string_view Ground;
};

AuthorityRuling RuleOnAuthority(const IGameAction& action)
{
    if (action.PlayerIdx == MorvaneSeat)
        return {false, " (morv)"};
    // A card played as a turn, not one that answers a question of the game: the trigger tells them apart, since a
    // card that may be played as an action may often be played in a window too.
    if (const auto* play = dynamic_cast<const InvokeEventCardAction*>(&action); play && !play->IsCancel())
    {
        constexpr auto turnPlays = EventPlayTriggers::AsAction | EventPlayTriggers::Day | EventPlayTriggers::Night;
        return {(play->PlayTriggers & turnPlays) != EventPlayTriggers::None, " (ecd)"};
    }
    if (const auto* play = dynamic_cast<const InvokeItemCardAction*>(&action); play && !play->IsCancel())
        return {HasFlags(play->PlayTriggers, ItemPlayTriggers::AsAction), " (icd)"};
    if (const auto* move = dynamic_cast<const MoveAction*>(&action))
        return {move->RecordAction, ""};
    // The steps that a hunter's machine takes on its own at the start of his turn race the others' as much as any
    // turn does, so the leader orders them too.
    return {IsAnyOf<TradeRequestAction, SupplyAction, PsychicBond, SearchAction, RestAction, ReserveRailTicketAction,
                    PassAction, DefeatedPassAction, BecomeUndelayedAction, BatsMovementTrigger>(action),
            ""};
}
}

LeaderOrder::LeaderOrder(IGameRoom& room, GameController& controller)
    : _room(room),
      _controller(controller),
      _chatting(room.ChatReceived.Subscribe(this, &LeaderOrder::OnChat)),
      _rejoining(room.Rejoined.Subscribe(this, &LeaderOrder::OnRejoined))
{}

void LeaderOrder::OnRejoined()
{
    // The request is still awaited, and the game asks for no other turn meanwhile: the leader may have confirmed it
    // while this machine was away, and his confirmation is kept by the room and comes again with the rest of it. His
    // refusal is not kept, so a request that the room holds goes to him again: he turns down a copy of one that he
    // turned down, and passes over a copy of one that he confirmed. One whose copy never came back goes again with
    // whatever else the line lost. A machine that leads the room now has nobody to ask: the game asks again, unless
    // the old leader's answer already waits among the room's messages, which ends the wait as it is taken.
    const bool answered = _request && IsAnsweredInRoom(*_request);
    if (_request && _room.IsLocalLeader() && !answered)
        _request.reset();
    // Whatever goes to the leader from now on goes to whoever leads the room now.
    _requestLeader = _room.Leader();
    const auto isCopy = [this](const RoomAction& message) { return message.Action && IsRequestCopy(message); };
    const bool heldByRoom = _request && (_requestHeardBack || std::ranges::any_of(_room.Messages, isCopy));
    if (heldByRoom && !answered)
    {
        Log::Info("Sending again (during Speedy Telegraph): {}", LongText(*_request, _controller.State()));
        _room.SendAction(_request);
    }
    // A refusal of this machine's own that it never heard back went down with its connection, and goes again.
    for (const ActionPtr& action : std::exchange(_unechoedRefusals, {}))
        Reject(action);
}

void LeaderOrder::NoteMemberLeft(const std::string& memberId)
{
    // The room names a new leader before it tells of the old one's going, so the request is his to answer who led as
    // it went. One that went to a member who stays is still awaited: another would race it. So is one whose answer
    // the room already holds, which ends the wait as it is taken. Any other that went to the leaver, or whose leader
    // this machine did not know, is made again, as nobody may be left to answer it.
    if ((_requestLeader.empty() || _requestLeader == memberId) && !(_request && IsAnsweredInRoom(*_request)))
        _request.reset();
}

bool LeaderOrder::NeedsAuthority(const IGameAction& action) const
{
    const GameState& state = _controller.State();
    const auto [needed, ground] = RuleOnAuthority(action);
    // Asked at every turn step under "Speedy Telegraph", and of every message: a trace, not a warning.
    if (Log::IsHeard(Log::Level::Debug))
        Log::Debug("{} auth{}: {}", needed ? "Needs" : "Does not need", ground, LongText(action, state));
    return needed;
}

bool LeaderOrder::IsOrderedByLeader(const IGameAction& action) const
{
    return !_controller.Seating().AllHuntersOneMachine() && _controller.State().IsSpeedyTelegraph() &&
           NeedsAuthority(action);
}

void LeaderOrder::OnChat(const RoomChat& chat)
{
    const auto* refusal = dynamic_cast<const RejectedSpeedyTelegraphActionNotification*>(chat.Chat.get());
    if (refusal && refusal->Action && _room.IsPlayerLocal(chat.SenderId))
    {
        std::erase_if(_unechoedRefusals, [&](const ActionPtr& sent) {
            return sent->UID == refusal->Action->UID && sent->ToString() == refusal->Action->ToString();
        });
    }
    if (_request && refusal && chat.SentByLeader && refusal->Action && refusal->Action->UID == _request->UID &&
        refusal->Action->ToString() == _request->ToString())
        _request.reset();
}

void LeaderOrder::Confirm(const ActionPtr& action)
{
    if (_request && action->PlayerIdx == _request->PlayerIdx && action->ToString() == _request->ToString())
        _request.reset();
    GameActionLog& log = _controller.Pipeline().ActionLog();
    _controller.UIDelegate().StopWaitingForRemotePlayer(action->PlayerIdx);
    action->UID = log.Size();
    NoteOrderedPlace();
    log.Enqueue(action);
}

void LeaderOrder::Reject(const ActionPtr& action)
{
    // Kept first: the room may hand the echo back at once.
    _unechoedRefusals.push_back(action);
    _room.SendChat(std::make_shared<RejectedSpeedyTelegraphActionNotification>(action));
}

bool LeaderOrder::IsRequestCopy(const RoomAction& message) const
{
    return _request && _room.IsPlayerLocal(message.SenderId) && message.Action->UID == _request->UID &&
           message.Action->ToString() == _request->ToString();
}

bool LeaderOrder::IsAnsweredInRoom(const IGameAction& action) const
{
    // The answer to this very request: an answer at its place to another member's action means that it came too late.
    return std::ranges::any_of(_room.Messages, [&](const RoomAction& later) {
        return later.SentByLeader && later.Action && later.Action->UID == action.UID &&
               later.Action->ToString() == action.ToString();
    });
}

void LeaderOrder::NoteOrderedPlace()
{
    const auto place = static_cast<std::size_t>(_controller.Pipeline().ActionLog().Size());
    if (_orderedPlaces.size() <= place)
        _orderedPlaces.resize(place + 1);
    _orderedPlaces[place] = true;
}

bool LeaderOrder::WasOrderedPlace(int place) const
{
    return place >= 0 && static_cast<std::size_t>(place) < _orderedPlaces.size() && _orderedPlaces[place];
}
}
