#pragma once

#include "controller/log/game_action_log.h"
#include "controller/question.h"
#include "runtime/completion_source.h"
#include "runtime/subscription.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Core
{
class IGameActionHandler;

/// What a replay does with the hashes that its log holds.
enum class HashLoadMode
{
    /// Compares those of a save of the current version, and rewrites those of an older one.
    Check,
    Overwrite,
    /// For tests and tools, whose logs this very build has written.
    CheckEveryVersion,
};

/// Unwinds the game's flow when the game has been quit.
class ExitGameException : public std::exception
{
public:
    const char* what() const noexcept override { return "The game was quit"; }
};

/// The action's long text, or its short one when it names something that is not there at the moment.
std::string LongText(const IGameAction& action, const GameState& state);

/// The way of every action into the log (veto, number, send, append, autosave) and out of it (run, hash, tell).
///
/// Every game starts as a replay of its log, which is empty for a new one, and turns into live play at the first wait
/// that finds the log used up, and the room's messages too in an online game.
class ActionPipeline
{
public:
    ActionPipeline(GameActionLog& log, GameController& controller);

    GameActionLog& ActionLog() const { return _log; }

    /// The handler added last is asked first. It must outlive the game.
    void AddActionHandler(IGameActionHandler& handler);

    /// A turn action that comes too early, while a question is open or another action is under way, is held back until
    /// `ReleaseHeldAction`: in the log it would stand where an answer belongs. Only one is held, and more are refused.
    /// True once it is taken or held: a held turn may still be refused when its turn comes.
    Task<bool> EnqueueAction(ActionPtr newAction);
    /// As `EnqueueAction`, but a held turn is answered only when its turn comes: whether it was taken then. For what a
    /// person does outside the flow, such as a press of the bar; a step of the flow that waited so would keep the turn
    /// from coming.
    Task<bool> EnqueueTurn(ActionPtr action);
    /// For an action from another machine, which is never sent on.
    Task<bool> EnqueueReceivedAction(ActionPtr action);
    /// For this machine's own action, once the room has echoed it: what every member applies, in the room's order.
    void AppendEchoed(const ActionPtr& action) { Append(action, false); }
    bool HoldsAction() const { return _heldAction != nullptr; }
    /// Logs the held turn, unless the rules refuse it now; a refused one leaves the board as a turn refused at once
    /// does. Either way `EnqueueTurn` answers now.
    void ReleaseHeldAction();
    /// The seat's last turn was refused, and nothing has been logged since. The computer is not asked for another
    /// then: in the same game it would take the same turn, be refused again, and log it again, at every frame. Each
    /// seat's refusal stands for that seat alone.
    bool StandsRefused(int seat) const;

    /// Takes the next entry and runs it.
    Task<> ProcessQueuedAction();
    /// No action is being run.
    bool IsIdle() const { return _depth == 0; }

    /// Starts the replay. `handOver` is awaited once, when it runs out, and must clear `GameState::Preloading`.
    void BeginReplay(HashLoadMode hashMode, Step handOver);
    /// The log is used up, and so is what the room of an online game held as the game started: the game of a machine
    /// that comes back into its room goes live only where the others are, with none of what is past shown again.
    bool ShouldBailFromLoading() const;
    /// The replay goes on into the room's messages, its log being used up.
    bool CatchesUpWithRoom() const;
    Task<> HandOver() const { return _handOver(); }
    Task<> HandOverIfDue() const;
    /// The first entry whose stored hash the replay did not reproduce. The game itself plays on regardless.
    std::optional<int> FirstHashMismatch() const { return _firstHashMismatch; }

    Task<> PauseOrExitIfRequired() const;
    void ThrowIfShouldExitGame() const;

    bool Paused = false;
    bool ShouldExit = false;

private:
    Task<bool> CanQueueAction(ActionPtr action) const;
    /// Whether the rules allow this machine's action as the turn that runs next. Logs an error when they do not.
    bool PermitsTurn(const IGameAction& action);
    void PutPieceBack(Player& player) const;
    void Submit(const ActionPtr& action);
    void Append(const ActionPtr& action, bool send);
    void SetOrCheckOrOverwriteHash(int index, bool wasPreloading);
    Task<> WaitWhilePaused() const;

    GameActionLog& _log;
    GameController& _controller;
    GameState& _state;
    std::vector<IGameActionHandler*> _actionHandlers;
    ActionPtr _heldAction;
    /// Whether the held turn was taken once its turn came.
    CompletionSource<bool> _heldTaken;
    /// For each seat, the size of the log when its last turn was refused.
    std::array<std::optional<int>, SeatCount> _refusedAt;
    /// How many actions are running, one inside the other.
    int _depth = 0;
    Step _handOver;
    bool _overwritesHashes = false;
    std::optional<int> _firstHashMismatch;
    Subscription _pausing;
};
}
