#include "controller/remote/remote_play.h"

#include "actions/actions.h"
#include "controller/game_controller.h"
#include "controller/game_services.h"
#include "controller/log/action_pipeline.h"
#include "controller/log/decision_road.h"
#include "controller/ui_delegate.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/log_markers.h"

#include <algorithm>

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

void Note(std::string_view what, const IGameAction& action)
{
    if (Log::IsHeard(Log::Level::Info))
        Log::Info("{}: {}", what, action.ToString());
}
}

RemotePlay::RemotePlay(IGameRoom& room, GameController& controller)
    : _room(room),
      _controller(controller),
      _leaving(room.PlayerLeft.Subscribe(this, &RemotePlay::OnMemberLeft)),
      _chatting(room.ChatReceived.Subscribe(this, &RemotePlay::OnChat)),
      // The leader's refusals are not kept by the room, so one that came while this machine was away is lost: the
      // request counts as answered, and the game asks again. A refusal of this machine's own that it never heard back
      // went down with its connection, and goes again.
      _rejoining(room.Rejoined.Subscribe([this] {
          _request.reset();
          for (const ActionPtr& action : std::exchange(_unechoedRefusals, {}))
              Reject(action);
      }))
{}

Task<> RemotePlay::NetPump()
{
    // Away from the room this machine knows neither its members nor who leads: what came waits until it is back.
    if (!_room.KnowsMembers())
        co_return;
    FreeSeatsOfAbsentHolders();
    const GameActionLog& log = _controller.Pipeline().ActionLog();
    const int size = log.Size();
    // A replay takes the room's messages once its own log is used up, as the rest of it.
    while ((!_controller.State().Preloading || log.IsEmpty()) && !_room.Messages.empty() && log.Size() == size)
    {
        co_await _controller.PauseOrExitIfRequired();
        co_await Receive(TakeMessage());
    }
}

bool RemotePlay::NeedsAuthority(const IGameAction& action) const
{
    const GameState& state = _controller.State();
    const auto [needed, ground] = RuleOnAuthority(action);
    // Asked at every turn step under "Speedy Telegraph", and of every message: a trace, not a warning.
    if (Log::IsHeard(Log::Level::Debug))
        Log::Debug("{} auth{}: {}", needed ? "Needs" : "Does not need", ground, LongText(action, state));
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
        _request = action;
    }
    else if (_controller.Road().IsReadyFor(*action) && !_awaitingEcho)
    {
        _awaitingEcho = action;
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

void RemotePlay::SendAndAwaitEcho(const ActionPtr& action)
{
    _awaitingEcho = action;
    _room.SendAction(action);
}

bool RemotePlay::AwaitsConfirmation() const
{
    return _request != nullptr || _awaitingEcho != nullptr;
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

    if (TakeEcho(message))
        co_return;
    const IGameAction& action = *message.Action;
    if (IsOrderedByLeader(action))
    {
        if (_room.IsLocalLeader() && !message.SentByLeader)
            ReceiveRequest(message);
        else
            ReceiveConfirmation(message);
    }
    else if (IsOld(action))
    {
        Note("Skipping Old Net Action", action);
        // What comes for a place that the leader filled under "Speedy Telegraph" lost the race that he settled,
        // though the telegraph may be over by the time it comes: a machine that was started again, his own too,
        // plays on from the room's keeping and asks for places that the rest of it fills.
        if (!WasOrderedPlace(action.UID))
            ReportIfForked(action);
    }
    else if (IsEntitled(message) && IsAwaited(message))
    {
        Note("Dequeuing Net Action", action);
        _controller.UIDelegate().StopWaitingForRemotePlayer(action.PlayerIdx);
        co_await _controller.Pipeline().EnqueueReceivedAction(message.Action);
    }
}

bool RemotePlay::TakeEcho(const RoomAction& message)
{
    const IGameAction& action = *message.Action;
    // Told by its whole form: a short text may write a value of the original and of the copy differently.
    const JsonOptions compact{.Indented = false};
    if (!_awaitingEcho || !_room.IsPlayerLocal(message.SenderId) || action.UID != _awaitingEcho->UID ||
        WriteJson(message.Action, compact) != WriteJson(_awaitingEcho, compact))
        return false;
    _awaitingEcho.reset();
    if (IsOld(action))
    {
        // Another member's action took its place first, on every machine alike: the game asks again.
        Note("Skipping Overtaken Own Net Action", action);
        return true;
    }
    // Judged as every other member judges it, whose game would go on without what they turn down. A trader's closing
    // marker after a refusal belongs right behind it, and one that comes back after a turn that the leader had already
    // confirmed there is turned down alike.
    if (!IsOrderedByLeader(action) && !IsEntitled(message))
        return true;
    Note("Dequeuing Own Net Action", action);
    _controller.UIDelegate().StopWaitingForRemotePlayer(action.PlayerIdx);
    if (IsOrderedByLeader(action))
        NoteOrderedPlace();
    _controller.Pipeline().AppendEchoed(message.Action);
    return true;
}

void RemotePlay::ReceiveRequest(const RoomAction& message)
{
    const IGameAction& action = *message.Action;
    if (!_awaitingEcho && IsAnsweredInRoom(action))
    {
        // A leader who lost his game with his process gets the room's history back, his own answers in it: what he
        // answered then is not judged again.
        Note("Skipping Answered Net Action (during Speedy Telegraph)", action);
    }
    else if (IsOld(action) && IsLogged(action))
    {
        // A copy of what was confirmed, such as the room gives again to a leader who rejoins: nothing to turn down.
        Note("Skipping Old Net Action (during Speedy Telegraph)", action);
    }
    else if (IsOld(action))
    {
        // The requests that the sender made next were built on the one that is being turned down, and are turned
        // down as well, since he waits for an answer: one that he made again after a rejoin, when he had counted the
        // first as answered, would otherwise hold his turn for good. What comes after them is judged as every other
        // machine judges it, such as his answer to a question that the game asks now: the others take it, and so
        // must the leader. Nobody logs a request until the leader sends it back, so another action at its place is the
        // race that he is there to settle, not a sign that the games have parted.
        Note("Skipping Old Net Action (during Speedy Telegraph)", action);
        std::vector<ActionPtr> dropped;
        while (!_room.Messages.empty() && _room.Messages.front().SenderId == message.SenderId &&
               (!_room.Messages.front().Action || IsOrderedByLeader(*_room.Messages.front().Action)))
        {
            const ActionPtr next = TakeMessage().Action;
            if (!next)
                continue;
            Note("Skipping Bad Net Action (during Speedy Telegraph)", *next);
            if (IsOrderedByLeader(*next))
                dropped.push_back(next);
        }
        Reject(message.Action);
        for (const ActionPtr& request : dropped)
            Reject(request);
    }
    else if (!IsEntitled(message))
    {
        return;
    }
    else if (_controller.Road().IsReadyFor(action) && !_awaitingEcho && IsPermitted(message))
    {
        Note("Sending Confirmed Action (during Speedy Telegraph)", action);
        _controller.UIDelegate().StopWaitingForRemotePlayer(action.PlayerIdx);
        message.Action->UID = _controller.Pipeline().ActionLog().Size();
        SendAndAwaitEcho(message.Action);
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
    // What this machine sent itself comes back here only from the room's keeping, to a machine that lost its game
    // with its process and takes it back in its own seat: it is taken like anyone's.
    if (IsOld(action))
    {
        Note("Skipping Old Net Action (during Speedy Telegraph)", action);
        // The leader confirmed this machine's request where another's action had come first, and logs it nowhere:
        // the request is answered as if he had turned it down, and the game asks again.
        if (_request && action.UID == _request->UID && action.ToString() == _request->ToString())
            _request.reset();
        // Whatever fills its place came first in the room's order, on every machine alike, and he drops his own echo
        // as overtaken: an action that he does not order, the race that he is there to settle, or his own earlier
        // confirmation, which a leader started again meets as he plays on from the room's keeping while the rest
        // of it is still on the way. Either way every log holds the same.
        return;
    }
    // Not one that waits for this machine's game to get there: the pump takes the room's messages one logged entry at
    // a time, where the game rests between turns or asks, as the leader's game did when he confirmed it, however far
    // behind this machine is. One that is not awaited here comes from a game that has parted.
    if (!IsAwaited(message))
        return;
    Note("Dequeuing Net Action (during Speedy Telegraph)", action);
    Confirm(message.Action);
}

void RemotePlay::FreeSeatsOfAbsentHolders()
{
    // A member can leave the room after his seat was given to him and before this game began, or began here: nobody
    // hears of it then. Once what came before is taken, his seats are freed as if he were leaving now.
    if (_seatsCheckedForAbsentHolders || _controller.State().Preloading || !_room.Messages.empty() ||
        !_room.KnowsMembers())
        return;
    _seatsCheckedForAbsentHolders = true;
    std::vector<std::string> absent;
    for (const Player& player : _controller.State().Players)
    {
        const std::optional<std::string>& holder = player.Config.OnlineID;
        if (holder && !holder->empty() && !_room.HasPlayer(*holder) &&
            std::ranges::find(absent, *holder) == absent.end())
            absent.push_back(*holder);
    }
    for (const std::string& memberId : absent)
    {
        Log::Warning("{} had left the room before the game began here", memberId);
        OnMemberLeft(memberId);
    }
}

void RemotePlay::OnChat(const RoomChat& chat)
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

void RemotePlay::Confirm(const ActionPtr& action)
{
    if (_request && action->PlayerIdx == _request->PlayerIdx && action->ToString() == _request->ToString())
        _request.reset();
    GameActionLog& log = _controller.Pipeline().ActionLog();
    _controller.UIDelegate().StopWaitingForRemotePlayer(action->PlayerIdx);
    action->UID = log.Size();
    NoteOrderedPlace();
    log.Enqueue(action);
}

void RemotePlay::Reject(const ActionPtr& action)
{
    // Kept first: the room may hand the echo back at once.
    _unechoedRefusals.push_back(action);
    _room.SendChat(std::make_shared<RejectedSpeedyTelegraphActionNotification>(action));
}

bool RemotePlay::IsAnsweredInRoom(const IGameAction& action) const
{
    // The answer to this very request: an answer at its place to another member's action means that it came too late.
    return std::ranges::any_of(_room.Messages, [&](const RoomAction& later) {
        return later.SentByLeader && later.Action && later.Action->UID == action.UID &&
               later.Action->ToString() == action.ToString();
    });
}

bool RemotePlay::IsLogged(const IGameAction& action) const
{
    const auto& entries = _controller.Pipeline().ActionLog().Actions();
    return action.UID >= 0 && action.UID < static_cast<int>(entries.size()) &&
           entries[action.UID].Action->ToString() == action.ToString();
}

void RemotePlay::NoteOrderedPlace()
{
    const auto place = static_cast<std::size_t>(_controller.Pipeline().ActionLog().Size());
    if (_orderedPlaces.size() <= place)
        _orderedPlaces.resize(place + 1);
    _orderedPlaces[place] = true;
}

bool RemotePlay::WasOrderedPlace(int place) const
{
    return place >= 0 && static_cast<std::size_t>(place) < _orderedPlaces.size() && _orderedPlaces[place];
}

void RemotePlay::ReportIfForked(const IGameAction& action) const
{
    // A copy of what is logged at that place is only a duplicate. Anything else means that two machines gave the same
    // place to different actions, and their games have parted.
    const auto& entries = _controller.Pipeline().ActionLog().Actions();
    if (action.UID < 0 || action.UID >= static_cast<int>(entries.size()))
        return;
    const IGameAction& logged = *entries[action.UID].Action;
    if (logged.ToString() != action.ToString())
        Log::Warning("The dropped {} differs from {}, which this machine logged at {}", action.ToString(),
                     logged.ToString(), action.UID);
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
    // end the game here as a corrupt log, so it is turned down, and the game waits on for what it asked for. So is a
    // turn that the rules refuse, which no honest member's screen or computer would have offered him.
    if (_controller.Road().IsReadyFor(*message.Action) && !IsPermitted(message))
        return false;
    const bool awaited = _controller.Road().WouldTake(message.Action);
    if (!awaited)
        Log::Warning("Refusing {} from {}, which the game does not wait for", message.Action->ToString(),
                     message.SenderId);
    return awaited;
}

bool RemotePlay::IsPermitted(const RoomAction& message) const
{
    const std::string_view refusal = _controller.Road().RefusesAsTurn(*message.Action);
    if (!refusal.empty())
        Log::Warning("Refusing {} from {}: {}", message.Action->ToString(), message.SenderId, refusal);
    return refusal.empty();
}

bool RemotePlay::MayActFor(int seat, const RoomAction& message) const
{
    return MayActFor(seat, message.SenderId, message.SentByLeader);
}

bool RemotePlay::MayActFor(int seat, const std::string& senderId, bool sentByLeader) const
{
    if (seat < 0 || seat >= SeatCount)
        return false;
    if (const auto& departure = _departures[seat]; departure && _messagesTaken <= departure->Until)
        return senderId == departure->MemberId;
    return HoldsSeat(seat, senderId, sentByLeader);
}

bool RemotePlay::HoldsSeat(int seat, const std::string& senderId, bool sentByLeader) const
{
    if (seat < 0 || seat >= SeatCount)
        return false;
    const Player& player = _controller.State().PlayerAt(seat);
    const std::optional<std::string>& holder = player.Config.OnlineID;
    if (!holder || holder->empty())
        return player.IsAI() && sentByLeader;
    if (*holder == senderId)
        return true;
    // The holder has left the room, and this machine was away when he did: the leader plays his seat on.
    return !_room.HasPlayer(*holder) && sentByLeader;
}

void RemotePlay::OnMemberLeft(const std::string& memberId)
{
    // A request that the leaver, as leader, never answered must be made again.
    _request.reset();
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
