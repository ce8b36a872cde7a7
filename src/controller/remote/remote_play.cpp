#include "controller/remote/remote_play.h"

#include "actions/actions.h"
#include "cards/definitions/event_card_data.h"
#include "cards/definitions/item_card_data.h"
#include "controller/game_controller.h"
#include "controller/game_services.h"
#include "controller/log/action_pipeline.h"
#include "controller/log/decision_road.h"
#include "controller/ui_delegate.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/log_markers.h"

namespace Crovask::Core
{
namespace
{
struct AuthorityRuling
{
    bool Needed;
    std::string_view Ground;
};

AuthorityRuling RuleOnAuthority(const IGameAction& action, const GameState& state)
{
    if (action.PlayerIdx == MorvaneSeat)
        return {false, " (morv)"};
    if (const auto* play = dynamic_cast<const InvokeEventCardAction*>(&action); play && !play->IsCancel())
    {
        const EventCardData& card = EventCardRef(play->EventCardID).Data(state);
        return {card.CostsAction() || card.FreePlayAtDay() || card.FreePlayAtNight(), " (ecd)"};
    }
    if (const auto* play = dynamic_cast<const InvokeItemCardAction*>(&action); play && !play->IsCancel())
        return {ItemCardRef(play->ItemCardID).Data(state).CostsAction(), " (icd)"};
    if (const auto* move = dynamic_cast<const MoveAction*>(&action))
        return {move->RecordAction, ""};
    return {IsAnyOf<TradeRequestAction, SupplyAction, PsychicBond, SearchAction, RestAction, ReserveRailTicketAction,
                    PassAction>(action),
            ""};
}

void Note(std::string_view what, const IGameAction& action)
{
    if (Log::IsHeard(Log::Level::Info))
        Log::Info("{}: {}", what, action.ToString());
}
}

RemotePlay::RemotePlay(IGameRoom& room, GameController& controller)
    : _room(room), _controller(controller), _leaving(room.PlayerLeft.Subscribe(this, &RemotePlay::OnMemberLeft))
{}

Task<> RemotePlay::NetPump()
{
    const GameActionLog& log = _controller.Pipeline().ActionLog();
    const int size = log.Size();
    while (!_controller.State().Preloading && !_room.Messages.empty() && log.Size() == size)
    {
        co_await _controller.PauseOrExitIfRequired();
        co_await Receive(TakeMessage());
    }
}

bool RemotePlay::NeedsAuthority(const IGameAction& action) const
{
    const GameState& state = _controller.State();
    const auto [needed, ground] = RuleOnAuthority(action, state);
    if (Log::IsHeard(Log::Level::Warning))
        Log::Warning("{} auth{}: {}", needed ? "Needs" : "Does not need", ground, LongText(action, state));
    return needed;
}

bool RemotePlay::IsOrderedByLeader(const IGameAction& action) const
{
    return !_controller.Seating().AllHuntersOneMachine() && _controller.State().IsSpeedyTelegraph() &&
           NeedsAuthority(action);
}

void RemotePlay::SubmitToLeader(const ActionPtr& action)
{
    GameActionLog& log = _controller.Pipeline().ActionLog();
    action->UID = log.Size();
    const std::string text = LongText(*action, _controller.State());
    if (!_room.IsLocalLeader())
    {
        _requestedAt = log.Size();
    }
    else if (_controller.Road().IsReadyFor(*action))
    {
        log.Enqueue(action);
    }
    else
    {
        Log::Info("Skipping Bad Action (during Speedy Telegraph): {}", text);
        Reject(action);
        return;
    }
    Log::Info("Sending (during Speedy Telegraph): {}", text);
    _room.SendAction(action);
}

bool RemotePlay::AwaitsConfirmation() const
{
    return _requestedAt == _controller.Pipeline().ActionLog().Size();
}

void RemotePlay::AnnounceGameOver()
{
    if (!_room.IsLocalLeader())
        return;
    _room.SendAction(std::make_shared<GameOverMarker>());
    if (_room.IsOpen())
        _room.BlockSpectators();
}

RoomAction RemotePlay::TakeMessage()
{
    RoomAction message = std::move(_room.Messages.front());
    _room.Messages.pop_front();
    ++_messagesTaken;
    return message;
}

Task<> RemotePlay::Receive(RoomAction message)
{
    // Every machine finds the end of the game for itself, so the leader's marker tells it nothing.
    if (!message.Action || IsA<GameOverMarker>(*message.Action) || !IsWellFormed(message))
        co_return;

    const IGameAction& action = *message.Action;
    if (IsOrderedByLeader(action))
    {
        if (_room.IsLocalLeader() && !message.SentByLeader)
            ReceiveRequest(message);
        else
            ReceiveConfirmation(message);
    }
    else if (_room.IsPlayerLocal(message.SenderId))
    {
        Note("Skipping Own Net Action", action);
    }
    else if (IsOld(action))
    {
        Note("Skipping Old Net Action", action);
    }
    else if (IsEntitled(message) && IsAwaited(message))
    {
        Note("Dequeuing Net Action", action);
        _controller.UIDelegate().StopWaitingForRemotePlayer(action.PlayerIdx);
        co_await _controller.Pipeline().EnqueueReceivedAction(message.Action);
    }
}

void RemotePlay::ReceiveRequest(const RoomAction& message)
{
    const IGameAction& action = *message.Action;
    if (IsOld(action))
    {
        // Whatever the sender did next was built on the action that is being turned down.
        Note("Skipping Old Net Action (during Speedy Telegraph)", action);
        while (!_room.Messages.empty() && _room.Messages.front().SenderId == message.SenderId)
        {
            if (const ActionPtr next = TakeMessage().Action)
                Note("Skipping Bad Net Action (during Speedy Telegraph)", *next);
        }
        Reject(message.Action);
    }
    else if (!IsEntitled(message))
    {
        return;
    }
    else if (_controller.Road().IsReadyFor(action))
    {
        Note("Sending Confirmed Action (during Speedy Telegraph)", action);
        Confirm(message.Action);
        _room.SendAction(message.Action);
    }
    else
    {
        Note("Skipping Unexpected Action (during Speedy Telegraph)", action);
        Reject(message.Action);
    }
}

void RemotePlay::ReceiveConfirmation(const RoomAction& message)
{
    const IGameAction& action = *message.Action;
    if (!message.SentByLeader)
        return;
    if (_room.IsPlayerLocal(message.SenderId))
        return Note("Skipping Own Net Action (during Speedy Telegraph)", action);
    if (IsOld(action))
        return Note("Skipping Old Net Action (during Speedy Telegraph)", action);
    if (!IsAwaited(message))
        return;
    Note("Dequeuing Net Action (during Speedy Telegraph)", action);
    Confirm(message.Action);
}

void RemotePlay::Confirm(const ActionPtr& action)
{
    GameActionLog& log = _controller.Pipeline().ActionLog();
    _controller.UIDelegate().StopWaitingForRemotePlayer(action->PlayerIdx);
    action->UID = log.Size();
    log.Enqueue(action);
}

void RemotePlay::Reject(const ActionPtr& action)
{
    _room.SendChat(std::make_shared<RejectedSpeedyTelegraphActionNotification>(action));
}

bool RemotePlay::IsOld(const IGameAction& action) const
{
    return action.UID < _controller.Pipeline().ActionLog().Size();
}

bool RemotePlay::IsWellFormed(const RoomAction& message) const
{
    try
    {
        message.Action->Validate(_controller.State());
        return true;
    }
    catch (const std::exception& fault)
    {
        Log::Warning("Refusing {} from {}: {}", message.Action->BaseToString(), message.SenderId, fault.what());
        return false;
    }
}

bool RemotePlay::IsEntitled(const RoomAction& message) const
{
    const IGameAction& action = *message.Action;
    const OpenQuestion* question = _controller.Road().CurrentQuestion();
    const auto answer = std::dynamic_pointer_cast<ConfirmTradeAction>(_controller.GetLastProcessedAction());

    bool entitled = false;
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

bool RemotePlay::IsAwaited(const RoomAction& message) const
{
    // An honest member sends only what his own game took in the state that this one is in now. Anything else would
    // end the game here as a corrupt log, so it is turned down, and the game waits on for what it asked for.
    const bool awaited = _controller.Road().WouldTake(message.Action);
    if (!awaited)
        Log::Warning("Refusing {} from {}, which the game does not wait for", message.Action->ToString(),
                     message.SenderId);
    return awaited;
}

bool RemotePlay::MayActFor(int seat, const RoomAction& message) const
{
    if (seat < 0 || seat >= SeatCount)
        return false;
    if (const auto& departure = _departures[seat]; departure && _messagesTaken <= departure->Until)
        return message.SenderId == departure->MemberId;
    const Player& player = _controller.State().PlayerAt(seat);
    return player.IsAI() ? message.SentByLeader : player.Config.OnlineID == message.SenderId;
}

void RemotePlay::OnMemberLeft(const std::string& memberId)
{
    // A request that the leaver, as leader, never answered must be made again.
    _requestedAt.reset();
    for (Player& player : _controller.State().Players)
    {
        if (player.Config.OnlineID != memberId)
            continue;
        _departures[player.Seat] = Departure{memberId, _messagesTaken + _room.Messages.size()};
        _controller.UIDelegate().StopWaitingForRemotePlayer(player.Seat);
        _controller.ReassignSeat(player.Seat, PlayerType::AI);
    }
}
}
