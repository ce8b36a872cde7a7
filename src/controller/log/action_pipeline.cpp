#include "controller/log/action_pipeline.h"

#include "controller/game_controller.h"
#include "controller/game_services.h"
#include "controller/log/autosave.h"
#include "controller/log/decision_road.h"
#include "controller/log/persistent_game_state.h"
#include "controller/remote/remote_play.h"
#include "controller/ui_delegate.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"
#include "state/game_state.h"

namespace Crovask::Core
{
namespace
{
/// Far beyond any game, and far short of the stack's end: a forged log could nest its answers without limit.
constexpr int MaxNesting = 48;
}

std::string LongText(const IGameAction& action, const GameState& state)
{
    try
    {
        return action.ToLongString(state);
    }
    catch (const std::exception&)
    {
        return action.ToString();
    }
}

ActionPipeline::ActionPipeline(GameActionLog& log, GameController& controller)
    : _log(log),
      _controller(controller),
      _state(controller.State()),
      _pausing(GameEvents::RequestPause.Subscribe([this](bool pause) { Paused = pause; }))
{}

void ActionPipeline::AddActionHandler(IGameActionHandler& handler)
{
    _actionHandlers.insert(_actionHandlers.begin(), &handler);
}

Task<bool> ActionPipeline::EnqueueAction(ActionPtr newAction)
{
    newAction->Validate(_state);
    if (!co_await CanQueueAction(newAction))
        co_return false;

    // A leader who is not ready for an action that he has to order turns it down instead.
    const RemotePlay* remote = _controller.Remote();
    const bool comesEarly = !_controller.Road().IsReadyFor(*newAction) && IsTurnAction(*newAction) &&
                            !(remote && remote->Room().IsLocalLeader() && remote->IsOrderedByLeader(*newAction));
    if (!comesEarly)
    {
        if (!PermitsTurn(*newAction))
            co_return false;
        Submit(newAction);
        co_return true;
    }
    if (_heldAction)
    {
        Log::Warning("Refusing {}: {} is still waiting for its turn", newAction->ToString(), _heldAction->ToString());
        co_return false;
    }
    _heldAction = newAction;
    _heldTaken = CompletionSource<bool>();
    co_return true;
}

Task<bool> ActionPipeline::EnqueueTurn(ActionPtr action)
{
    if (!co_await EnqueueAction(action))
        co_return false;
    if (_heldAction != action)
        co_return true;
    co_return co_await _heldTaken.Wait();
}

Task<bool> ActionPipeline::EnqueueReceivedAction(ActionPtr action)
{
    if (!co_await CanQueueAction(action))
        co_return false;
    Append(action, false);
    co_return true;
}

void ActionPipeline::ReleaseHeldAction()
{
    if (!_heldAction)
        return;
    const ActionPtr held = std::exchange(_heldAction, nullptr);
    const bool taken = PermitsTurn(*held);
    if (taken)
        Submit(held);
    else if (held->PlayerIdx >= 0 && held->PlayerIdx < SeatCount)
        PutPieceBack(_state.PlayerAt(held->PlayerIdx));
    _heldTaken.Complete(taken);
}

void ActionPipeline::PutPieceBack(Player& player) const
{
    // The screen walks a piece ahead for its player to confirm the move, and puts it back when it hears that the turn
    // was refused. Of a held turn it hears only once the flow has gone on from here, so the piece goes back at once.
    if (!player.Location || player.PathFinder.GetNode() == player.Location)
        return;
    player.PathFinder.SetNode(player.Location);
    player.ResetPositionAndScale();
    _controller.UIDelegate().UpdateAllPlayersAtLocation(*player.Location);
}

bool ActionPipeline::PermitsTurn(const IGameAction& action)
{
    // The screen and the computer offer only what the rules allow, so this turns down nothing but a fault of theirs.
    const std::string_view refusal = _controller.Road().RefusesAsTurn(action);
    if (refusal.empty())
        return true;
    Log::Error("Refusing {}: {}", action.ToString(), refusal);
    if (action.PlayerIdx >= 0 && action.PlayerIdx < SeatCount)
        _refusedAt[action.PlayerIdx] = _log.Size();
    return false;
}

bool ActionPipeline::StandsRefused(int seat) const
{
    return seat >= 0 && seat < SeatCount && _refusedAt[seat] == _log.Size();
}

Task<bool> ActionPipeline::CanQueueAction(ActionPtr action) const
{
    for (IGameActionHandler* handler : _actionHandlers)
    {
        if (!co_await handler->CanQueueAction(action))
            co_return false;
    }
    co_return !ShouldExit;
}

void ActionPipeline::Submit(const ActionPtr& action)
{
    RemotePlay* remote = _controller.Remote();
    if (remote && remote->IsOrderedByLeader(*action))
        remote->SubmitToLeader(action);
    else
        Append(action, remote && _controller.IsLocalPlayer(action->PlayerIdx));
}

void ActionPipeline::Append(const ActionPtr& action, bool send)
{
    action->UID = _log.Size();
    if (Log::IsHeard(Log::Level::Info))
        Log::Info("{}: {}", send ? "Sending" : "Enqueuing", LongText(*action, _state));
    // Another machine learns of the action only from the room, so this one logs it only once the room has echoed
    // it back: a line that is lost on the way loses it for every machine alike.
    if (send)
        return _controller.Remote()->SendAndAwaitEcho(action);
    _log.Enqueue(action);
    _controller.Saves().Request();
}

Task<> ActionPipeline::ProcessQueuedAction()
{
    Require<CorruptLogError>(!_log.IsEmpty(), "The log ends where an action should follow");
    Require<CorruptLogError>(_depth < MaxNesting, "The log nests more than {} actions", MaxNesting);
    const int index = _log.LogPosition();
    const ActionPtr action = _log.Dequeue();
    action->Validate(_state);
    if (Log::IsHeard(Log::Level::Info))
    {
        Log::Info("{}GS #{}. PlayerIDx: {}. Action: {}", IsIdle() ? "" : "Process Immediate: ", _state.RealityIndex,
                  action->PlayerIdx, LongText(*action, _state));
    }

    const bool wasPreloading = _state.Preloading;
    {
        ++_depth;
        const ScopeExit leave([this] { --_depth; });
        co_await action->Execute(_state, _controller);
    }
    SetOrCheckOrOverwriteHash(index, wasPreloading);
    for (IGameActionHandler* handler : _actionHandlers)
        handler->ProcessAction(*action);
}

void ActionPipeline::SetOrCheckOrOverwriteHash(int index, bool wasPreloading)
{
    const std::uint32_t hash = _state.GetHash();
    if (_state.Preloading)
    {
        // A hash of 0 belongs to an action that had not finished when the game was saved.
        const std::uint32_t saved = _log.GetHash(index);
        if (Log::IsHeard(Log::Level::Info))
            Log::Info("Current {} Saved {}", hash, saved);
        if (!_overwritesHashes && saved != 0 && saved != hash)
        {
            _firstHashMismatch = _firstHashMismatch.value_or(index);
            return;
        }
    }
    else if (!wasPreloading && Log::IsHeard(Log::Level::Info))
    {
        Log::Info("Current {}", hash);
    }
    _log.SetHash(index, hash);
}

void ActionPipeline::BeginReplay(HashLoadMode hashMode, Step handOver)
{
    const bool isOlder = _controller.SaveVersion() != PersistentGameState::CurrentSaveVersion;
    _overwritesHashes = hashMode == HashLoadMode::Overwrite || (hashMode == HashLoadMode::Check && isOlder);
    _handOver = std::move(handOver);
    _state.Preloading = true;
}

bool ActionPipeline::ShouldBailFromLoading() const
{
    return _state.Preloading && _log.IsEmpty() && !CatchesUpWithRoom();
}

bool ActionPipeline::CatchesUpWithRoom() const
{
    // A game that has ended takes nothing more: the leader's marker of its end may still wait in the room.
    const RemotePlay* remote = _controller.Remote();
    return _state.Preloading && _log.IsEmpty() && remote && remote->HasMessagesToTake() &&
           !_controller.EndGameCriteriaMet();
}

Task<> ActionPipeline::HandOverIfDue() const
{
    return ShouldBailFromLoading() ? HandOver() : Task<>::Completed();
}

Task<> ActionPipeline::PauseOrExitIfRequired() const
{
    return Paused || ShouldExit ? WaitWhilePaused() : Task<>::Completed();
}

Task<> ActionPipeline::WaitWhilePaused() const
{
    while (Paused && !ShouldExit)
        co_await NextFrame();
    ThrowIfShouldExitGame();
}

void ActionPipeline::ThrowIfShouldExitGame() const
{
    if (ShouldExit)
        throw ExitGameException();
}
}
