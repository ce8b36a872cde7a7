#include "controller/log/decision_road.h"

#include "actions/actions.h"
#include "controller/by_class.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/log/turn_permission.h"
#include "controller/remote/remote_play.h"
#include "controller/ui_delegate.h"
#include "runtime/record_fingerprint.h"
#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"
#include "runtime/type_table.h"
#include "state/game_state.h"
#include "state/log_markers.h"
#include "state/sequences.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace Crovask::Core
{
namespace
{
bool IsTurnActionClass(const IGameAction& action)
{
    return IsAnyOf<MoveAction, PhaseConcludedMarker, SupplyAction, MorvanePassPhaseAction, PassAction, RestAction,
                   ReserveRailTicketAction, SearchAction, InvokeEventCardAction, InvokeEventCardsAction,
                   InvokeItemCardAction, InvokeItemCardsAction, PsychicBond, DefeatedPassAction, BecomeUndelayedAction,
                   BatsMovementTrigger, MorvaneTakePenalty, ClearLairsAction, TradeRequestAction, TradeConcludedMarker,
                   SetHunterRevealedCardsAction, TutorialOverMarker, DebugEditAction>(action);
}

bool IsCopyOf(const ActionPtr& expected, const ActionPtr& logged)
{
    if (expected == logged)
        return true;
    expected->UID = logged->UID;
    // Compared as they would be saved. Every answer of a replay comes here, so the buffer is kept.
    thread_local std::string loggedBytes;
    WriteFingerprint(loggedBytes, logged);
    return MatchesFingerprint(loggedBytes, expected);
}

Task<> RunUpTo(GameController& controller, int end)
{
    const GameActionLog& log = controller.Pipeline().ActionLog();
    while (log.LogPosition() < end)
    {
        co_await controller.PauseOrExitIfRequired();
        co_await controller.ProcessActionImmediate();
    }
}

Task<> FailToRun()
{
    Fail<CorruptLogError>("A step reads an answer, but none of that kind has been given");
    co_return;
}

/// Old saves can hold an ambush twice in a row. The first copy then leaves the work to the second.
bool RepeatsAmbush(const GameActionLog& log, const ActionPtr& next)
{
    const auto previous = std::dynamic_pointer_cast<InvokeEncounterCardsAction>(log.GetLastAction(0));
    return previous && previous->IsRepeatedBy(next);
}
}

bool IsTurnAction(const IGameAction& action)
{
    // Finding it takes a cast to each of two dozen kinds.
    return ByClass<IsTurnActionClass>(action);
}

bool OpenQuestion::IsAnsweredBy(const IGameAction& action) const
{
    const int seat = action.PlayerIdx;
    if (seat != SeatIndex && !(seat == NoSeat && DeclinesAsNobody) && !Contains(AlsoAsked, seat))
        return false;
    if (const IGameAction* expected = Expected.get())
        return typeid(action) == typeid(*expected);
    return IsOfAnswerClass(action);
}

Task<ActionPtr> DecisionRoad::Ask(OpenQuestion question)
{
    // Every question of a replay finds its answer here: it takes no frame, and the question is not moved into one.
    if (ActionPtr answer = AnswerAtHand(question))
        return Task<ActionPtr>::FromResult(std::move(answer));
    return AskAndWait(std::move(question));
}

ActionPtr DecisionRoad::AnswerAtHand(const OpenQuestion& question)
{
    const OpenQuestion* outer = std::exchange(_question, &question);
    const ScopeExit close([&] { _question = outer; });
    try
    {
        return ClaimAnswer(question);
    }
    catch (...)
    {
        // Claimed again, the answer fails inside the asking task, where its awaiter finds the failure.
        return nullptr;
    }
}

Task<ActionPtr> DecisionRoad::AskAndWait(OpenQuestion question)
{
    const OpenQuestion* outer = std::exchange(_question, &question);
    const ScopeExit close([&] { _question = outer; });

    ActionPtr answer = ClaimAnswer(question);
    if (!answer)
        answer = co_await WaitForAnswer(question);
    co_return answer;
}

Task<ActionPtr> DecisionRoad::WaitForAnswer(const OpenQuestion& question)
{
    // Where the log ends, a replay may take its answers from the room still; nobody is asked while it does.
    while (_controller.Pipeline().CatchesUpWithRoom())
    {
        co_await NetPump();
        if (ActionPtr answer = ClaimAnswer(question))
            co_return answer;
    }
    if (_controller.State().Preloading)
        co_await _controller.Pipeline().HandOver();

    const bool showsWaiting = question.ShowsWaiting && _controller.IsRemotePlayer(question.SeatIndex);
    if (showsWaiting)
        _controller.UIDelegate().StartWaitingForRemotePlayer(question.SeatIndex);

    // The room is read before anybody is asked: a player who has just left may have answered first.
    ActionPtr answer;
    while (!answer)
    {
        co_await NextFrame();
        co_await _controller.PauseOrExitIfRequired();
        if (FirstUnclaimed() == _controller.Pipeline().ActionLog().Size())
            co_await NetPump();
        answer = ClaimAnswer(question);
        if (!answer)
        {
            co_await PutToDecider(question);
            answer = ClaimAnswer(question);
        }
    }

    if (showsWaiting)
        _controller.UIDelegate().StopWaitingForRemotePlayer(question.SeatIndex);
    co_return answer;
}

Task<> DecisionRoad::PutToDecider(const OpenQuestion& question)
{
    const int seat = question.SeatIndex;
    const RemotePlay* remote = _controller.Remote();
    if (remote && remote->AwaitsConfirmation())
        co_return;

    if (question.Expected)
    {
        if (seat == NoSeat ? _controller.Seating().HasPhaseMarkerAuthority() : _controller.IsLocalPlayer(seat))
            co_await _controller.EnqueueAction(question.Expected);
    }
    else if (_controller.IsLocalHuman(seat))
    {
        co_await question.Human(_controller.UIDelegate());
    }
    else if (_controller.IsLocalAI(seat))
    {
        co_await question.Computer();
    }
}

ActionPtr DecisionRoad::ClaimAnswer(const OpenQuestion& question)
{
    const GameActionLog& log = _controller.Pipeline().ActionLog();
    const int index = FirstUnclaimed();
    if (index == log.Size())
        return nullptr;

    ActionPtr answer = log.Actions()[index].Action;
    if (!question.IsAnsweredBy(*answer))
    {
        const IGameAction* expected = question.Expected.get();
        Fail<CorruptLogError>("Entry {} of the log is {}, where seat {} was asked for a {}", index, answer->ToString(),
                              question.SeatIndex, ShortTypeName(expected ? typeid(*expected) : *question.AnswerClass));
    }
    answer->Validate(_controller.State());
    if (!IsOffered(answer))
        Fail<CorruptLogError>("Entry {} of the log, {}, is not what was offered", index, answer->ToString());
    _claimed = index + 1;
    return answer;
}

Task<ActionPtr> DecisionRoad::Schedule(ActionPtr expected, bool showsWaiting)
{
    OpenQuestion question(expected->PlayerIdx, Question<IGameAction>{.showsWaiting = showsWaiting});
    question.Expected = std::move(expected);
    return Ask(std::move(question));
}

Task<> DecisionRoad::Perform(ActionPtr expected)
{
    co_await RunLeftovers();
    co_await RunThrough(co_await Schedule(std::move(expected)));
}

Task<> DecisionRoad::RunLeftovers()
{
    return HasLeftovers() ? RunThrough(NewestLeftover()) : Task<>::Completed();
}

Task<> DecisionRoad::RunThrough(ActionPtr leftover)
{
    if (!leftover)
        return FailToRun();
    const ActionPipeline& pipeline = _controller.Pipeline();
    const GameActionLog& log = pipeline.ActionLog();
    // It may have run already, ahead of a decision that was taken since.
    int end = _claimed;
    while (end > log.LogPosition() && log.Actions()[end - 1].Action != leftover)
        --end;
    // Most answers are the one entry to run, in a game that goes on: that takes no frame of its own.
    if (end == log.LogPosition() + 1 && !pipeline.Paused && !pipeline.ShouldExit)
        return _controller.ProcessActionImmediate();
    return RunUpTo(_controller, end);
}

ActionPtr DecisionRoad::NewestLeftover() const
{
    return HasLeftovers() ? _controller.Pipeline().ActionLog().Actions()[_claimed - 1].Action : nullptr;
}

Task<> DecisionRoad::WaitForAction(Turns turns)
{
    _takingTurns = true;
    const ScopeExit stop([this] { _takingTurns = false; });

    ActionPipeline& pipeline = _controller.Pipeline();
    const GameActionLog& log = pipeline.ActionLog();
    while (true)
    {
        // What runs outside this loop, a debug edit or a card of the computer's, would end it in a replay too.
        const int position = log.LogPosition();
        co_await RestBetweenTurns();
        if (std::exchange(_interjected, false) && _controller.EndGameCriteriaMet())
            co_return;
        co_await pipeline.HandOverIfDue();
        co_await pipeline.PauseOrExitIfRequired();
        if (log.IsEmpty())
            co_await FetchTurnAction(turns);
        if (log.LogPosition() != position && _controller.EndGameCriteriaMet())
            co_return;
        if (log.IsEmpty())
            continue;

        const ActionPtr action = log.Peek();
        if (!HasLeftovers() && !IsTurnAction(*action) && !RepeatsAmbush(log, action))
            Fail<CorruptLogError>("Entry {} of the log, {}, answers no question", log.LogPosition(),
                                  action->ToString());
        // A turn is judged as it comes in, from this machine or from the room, and judged again here before it runs.
        // A stored log is not: each of its turns was judged so as it was logged, and every save of an earlier build
        // loads as it did.
        if (!_controller.State().Preloading)
        {
            // What it names is checked first: the rule tests look its cards up.
            action->Validate(_controller.State());
            if (const std::string_view refusal = RefusesAsTurn(*action); !refusal.empty())
                Fail<CorruptLogError>("Entry {} of the log, {}, is a turn that the rules refuse: {}", log.LogPosition(),
                                      action->ToString(), refusal);
        }
        co_await pipeline.ProcessQueuedAction();
        if (_controller.EndGameCriteriaMet() || turns.endsWith(*action))
            co_return;
    }
}

Task<> DecisionRoad::FetchTurnAction(const Turns& turns)
{
    ActionPipeline& pipeline = _controller.Pipeline();
    co_await NetPump();
    // A replay asks nobody for a turn: with the room's messages used up, the game goes live first.
    if (_controller.State().Preloading)
        co_return;
    if (pipeline.ActionLog().IsEmpty())
        pipeline.ReleaseHeldAction();
    // A turn that this machine has sent is its turn until the room echoes it back: nobody is asked for another.
    const RemotePlay* remote = _controller.Remote();
    if (pipeline.ActionLog().IsEmpty() && !(remote && remote->AwaitsConfirmation()))
        co_await turns.whenIdle();
}

Task<> DecisionRoad::RestBetweenTurns()
{
    _resting = true;
    const ScopeExit wake([this] { _resting = false; });
    // A pause is part of the rest, or the screen would take it for the end of the turn and drop the player's pick.
    const ActionPipeline& pipeline = _controller.Pipeline();
    do
        co_await NextFrame();
    while (_interjecting || (pipeline.Paused && !pipeline.ShouldExit));
}

Task<> DecisionRoad::Interject(Step step)
{
    Require(IsBetweenTurns(), "The game is not between two turns");
    _interjecting = _interjected = true;
    const ScopeExit done([this] { _interjecting = false; });
    co_await step();
}

bool DecisionRoad::IsReadyFor(const IGameAction& action) const
{
    const ActionPipeline& pipeline = _controller.Pipeline();
    if (FirstUnclaimed() != pipeline.ActionLog().Size())
        return false;
    if (_question)
        return _question->IsAnsweredBy(action);
    return _takingTurns && pipeline.IsIdle() && !HasLeftovers();
}

bool DecisionRoad::IsOffered(const ActionPtr& answer) const
{
    if (!_question)
        return true;
    if (_question->Expected)
        return IsCopyOf(_question->Expected, answer);
    return !_question->IsOffered || _question->IsOffered(*answer);
}

bool DecisionRoad::WouldTake(const ActionPtr& action) const
{
    if (!IsReadyFor(*action))
        return false;
    if (_question)
        return IsOffered(action);
    if (RepeatsAmbush(_controller.Pipeline().ActionLog(), action))
        return true;
    return IsTurnAction(*action) && RefusesAsTurn(*action).empty();
}

std::string_view DecisionRoad::RefusesAsTurn(const IGameAction& action) const
{
    if (!_takingTurns || _question || HasLeftovers() || !IsTurnAction(action))
        return {};
    return TurnRefusal(action, _controller.State(), _controller);
}

bool DecisionRoad::IsBetweenTurns() const
{
    return _resting && !_interjecting && !HasLeftovers();
}

bool DecisionRoad::HasLeftovers() const
{
    return _claimed > _controller.Pipeline().ActionLog().LogPosition();
}

int DecisionRoad::FirstUnclaimed() const
{
    return std::max(_claimed, _controller.Pipeline().ActionLog().LogPosition());
}

Task<> DecisionRoad::NetPump()
{
    return _controller.Remote() ? _controller.Remote()->NetPump() : Task<>::Completed();
}
}
