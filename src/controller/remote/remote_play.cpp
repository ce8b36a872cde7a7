#include "controller/remote/remote_play.h"

#include "actions/actions.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/log/decision_road.h"
#include "controller/ui_delegate.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/log_markers.h"

namespace Crovask::Core
{
namespace
{
void Note(std::string_view what, const IGameAction& action)
{
    if (Log::IsHeard(Log::Level::Info))
        Log::Info("{}: {}", what, action.ToString());
}
}

RemotePlay::RemotePlay(IGameRoom& room, GameController& controller)
    : _room(room),
      _controller(controller),
      _seats(room, controller),
      _order(room, controller),
      _leaving(room.PlayerLeft.Subscribe(this, &RemotePlay::OnMemberLeft))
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

void RemotePlay::SubmitToLeader(const ActionPtr& action)
{
    GameActionLog& log = _controller.Pipeline().ActionLog();
    action->UID = log.Size();
    const std::string text = LongText(*action, _controller.State());
    if (!_room.IsLocalLeader())
    {
        _order.AwaitAnswer(action);
    }
    else if (_controller.Road().IsReadyFor(*action) && !_awaitingEcho)
    {
        _awaitingEcho = action;
    }
    else
    {
        Log::Info("Skipping Bad Action (during Speedy Telegraph): {}", text);
        _order.Reject(action);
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
    return _order.Request() != nullptr || _awaitingEcho != nullptr;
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
    _seats.CountTaken();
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
    const bool ordered = _order.IsOrderedByLeader(action);
    if (ordered && _order.IsRequestCopy(message))
        _order.NoteRequestHeardBack();
    if (!ordered && _order.IsRequestCopy(message))
    {
        // The leader takes this machine's request where it comes in the room's order, in the state that this machine
        // is in as it takes it here. Where he orders no such action there, the telegraph being over, he drops it as
        // old without a word, and nobody ever logs it or turns it down: so goes a request that a machine started again
        // makes from the room's keeping, for a place that the rest of it fills and past which the telegraph ends. It
        // counts as answered, and the game asks again; where he does order it, he answers, and this machine waits.
        Note("Forgetting Unanswered Request", action);
        _order.ForgetRequest();
    }
    if (ordered)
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
        if (!_order.WasOrderedPlace(action.UID))
            ReportIfForked(action);
    }
    else if (_seats.IsEntitled(message) && IsAwaited(message))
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
    if (!_order.IsOrderedByLeader(action) && !_seats.IsEntitled(message))
        return true;
    Note("Dequeuing Own Net Action", action);
    _controller.UIDelegate().StopWaitingForRemotePlayer(action.PlayerIdx);
    if (_order.IsOrderedByLeader(action))
        _order.NoteOrderedPlace();
    _controller.Pipeline().AppendEchoed(message.Action);
    return true;
}

void RemotePlay::ReceiveRequest(const RoomAction& message)
{
    const IGameAction& action = *message.Action;
    if (!_awaitingEcho && _order.IsAnsweredInRoom(action))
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
               (!_room.Messages.front().Action || _order.IsOrderedByLeader(*_room.Messages.front().Action)))
        {
            const ActionPtr next = TakeMessage().Action;
            if (!next)
                continue;
            Note("Skipping Bad Net Action (during Speedy Telegraph)", *next);
            if (_order.IsOrderedByLeader(*next))
                dropped.push_back(next);
        }
        _order.Reject(message.Action);
        for (const ActionPtr& request : dropped)
            _order.Reject(request);
    }
    else if (!_seats.IsEntitled(message))
    {
        return;
    }
    else if (_awaitingEcho && action.UID == _awaitingEcho->UID && action.ToString() == _awaitingEcho->ToString())
    {
        // Another copy of the request that he has just confirmed, such as its sender makes again after a rejoin: the
        // confirmation is on its way to him, and this is no request of its own to turn down.
        Note("Skipping Copy of Confirmed Action (during Speedy Telegraph)", action);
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
        _order.Reject(message.Action);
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
        if (const ActionPtr& request = _order.Request();
            request && action.UID == request->UID && action.ToString() == request->ToString())
            _order.ForgetRequest();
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
    _order.Confirm(message.Action);
}

void RemotePlay::FreeSeatsOfAbsentHolders()
{
    // A member can leave the room after his seat was given to him and before this game began, or began here: nobody
    // hears of it then. Once what came before is taken, his seats are freed as if he were leaving now.
    if (_seatsCheckedForAbsentHolders || _controller.State().Preloading || !_room.Messages.empty() ||
        !_room.KnowsMembers())
        return;
    _seatsCheckedForAbsentHolders = true;
    for (const std::string& memberId : _seats.AbsentHolders())
    {
        Log::Warning("{} had left the room before the game began here", memberId);
        OnMemberLeft(memberId);
    }
}

bool RemotePlay::IsLogged(const IGameAction& action) const
{
    const auto& entries = _controller.Pipeline().ActionLog().Actions();
    return action.UID >= 0 && action.UID < static_cast<int>(entries.size()) &&
           entries[action.UID].Action->ToString() == action.ToString();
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

void RemotePlay::OnMemberLeft(const std::string& memberId)
{
    _order.NoteMemberLeft(memberId);
    _seats.Release(memberId);
}
}
