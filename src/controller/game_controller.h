#pragma once

#include "cards/card_ref.h"
#include "controller/log/decision_road.h"
#include "controller/question.h"
#include "controller/seating.h"
#include "runtime/task.h"
#include "state/fwd.h"
#include "state/game_action.h"

#include <concepts>
#include <memory>
#include <vector>

namespace Crovask::Core
{
class ActionPipeline;
class Autosave;
class GameSetupData;
class MorvaneMarkers;
class RemotePlay;
struct GameServices;
struct PersistentGameState;
enum class HashLoadMode;
enum class PlayerType;

namespace AI
{
class IChance;
}

/// What a rule needs of the running game: who plays each seat, the view, the log, and the road to a decision.
///
/// The flows themselves keep no state of their own. They are functions of the state and the controller, in flow/,
/// combat/ and trade/.
class GameController
{
public:
    /// Everything given must outlive the controller.
    GameController(GameState& state, PersistentGameState& record, const GameSetupData& setup,
                   const GameServices& services);
    ~GameController();

    GameState& State() const { return _state; }
    const GameSetupData& Setup() const { return _setup; }
    const GameServices& Services() const { return _services; }
    /// The version of the rules under which this game is played.
    int SaveVersion() const;
    AI::IChance& AIChance() const;
    /// The silent view during a replay, then the live one: look it up anew after every wait.
    IUIDelegate& UIDelegate() const { return *_view; }

    const SeatRoles& Seating() const { return _seating; }
    bool IsLocalHuman(SeatRef seat) const { return _seating.IsLocalHuman(seat); }
    bool IsLocalAI(SeatRef seat) const { return _seating.IsLocalAI(seat); }
    bool IsLocalPlayer(SeatRef seat) const { return _seating.IsLocalPlayer(seat); }
    bool IsRemotePlayer(SeatRef seat) const { return _seating.IsRemotePlayer(seat); }

    // The decision road. A replay asks nobody and finds the answer in the log; one that has run out turns into live
    // play first. An answer that is missing, of another class or seat, or not offered is a `CorruptLogError`.

    /// Asks the seat, waits for its answer, checks it and runs it.
    template <typename Answer>
    Task<std::shared_ptr<Answer>> Decide(int seat, Question<Answer> question)
    {
        co_await _road.RunLeftovers();
        auto answer = co_await Ask(seat, std::move(question));
        co_await RunAnswer(answer);
        co_return answer;
    }

    /// As `Decide`, but leaves the checked answer unread in the log. It runs through `RunAnswer` or `ReadAnswer`, or
    /// else ahead of the next decision or turn action.
    template <typename Answer>
    Task<std::shared_ptr<Answer>> Ask(int seat, Question<Answer> question)
    {
        OpenQuestion open{seat, std::move(question)};
        if (ActionPtr answer = _road.AnswerAtHand(open))
            return Task<std::shared_ptr<Answer>>::FromResult(std::static_pointer_cast<Answer>(std::move(answer)));
        return AskAndWait<Answer>(std::move(open));
    }

    /// Runs an answer that `Ask` or `Schedule` left unread.
    Task<> RunAnswer(ActionPtr answer) { return _road.RunThrough(std::move(answer)); }

    /// The newest answer left unread; null when there is none or it is of another class.
    template <typename Answer = IGameAction>
    std::shared_ptr<Answer> PeekAnswer() const
    {
        return std::dynamic_pointer_cast<Answer>(_road.NewestLeftover());
    }

    /// Runs the answer that an earlier step left unread. Fails when `PeekAnswer` finds none.
    template <typename Answer>
    Task<std::shared_ptr<Answer>> ReadAnswer()
    {
        auto answer = PeekAnswer<Answer>();
        co_await RunAnswer(answer);
        co_return answer;
    }

    /// Logs and runs a step that involves no choice. The machine of the action's seat logs it; every other machine, and
    /// a replay, expects exactly this action.
    template <std::derived_from<IGameAction> Action>
    Task<> Perform(Action action)
    {
        return _road.Perform(std::make_shared<Action>(std::move(action)));
    }

    /// As `Perform`, but leaves the action unread like `Ask`.
    template <std::derived_from<IGameAction> Action>
    Task<> Schedule(Action action)
    {
        co_await _road.Schedule(std::make_shared<Action>(std::move(action)));
    }

    /// A finished tutorial goes on as an ordinary local game, with an id of its own, and is saved from now on.
    void BecomeLocalGame();

    // The log.

    /// Numbers the action, sends it to the room, logs it and autosaves; it runs later. False when a handler vetoed it.
    Task<bool> EnqueueAction(ActionPtr action);
    /// As `EnqueueAction`, for a turn that a person takes outside the flow: one held back for coming too early is
    /// answered once its turn comes, and false if the rules refuse it then.
    Task<bool> EnqueueTurn(ActionPtr action);

    template <std::derived_from<IGameAction> Action>
    Task<bool> EnqueueAction(Action action)
    {
        return EnqueueAction(std::make_shared<Action>(std::move(action)));
    }

    /// Runs the next unread entry, whatever it is. For the answer to a question, use `Decide`.
    Task<> ProcessActionImmediate();
    /// Runs the action that this machine has just enqueued, once it is in the log. Online, another entry can take its
    /// place there first: that entry is left to the flow that waits for it, and false returned, as when none came.
    Task<bool> ProcessEnqueuedActionImmediate();
    /// Offset 0 is the next entry to run. Null outside the log.
    ActionPtr GetNextUnprocessedAction(int offset = 0) const;
    /// Offset 0 is the entry taken last, 1 the one before. Null outside the log.
    ActionPtr GetLastProcessedAction(int offset = 0) const;

    /// Whether the game is live, after turning a replay that has run out into live play.
    Task<bool> IsGameLoaded();
    /// Waits while the game is paused, and throws `ExitGameException` once it has been quit.
    Task<> PauseOrExitIfRequired();

    // The life of the game.

    /// Plays the game from its first placement until it ends or is quit. It starts as a replay of the record's log on
    /// `view`, and awaits `handOver` when that runs out.
    Task<> PreloadGame(IUIDelegate& view, HashLoadMode hashMode, Step handOver);
    /// Installs a view and lets it build itself from the state.
    Task<> SetDelegate(IUIDelegate& view);
    /// Writes any save that is due, and makes the flow end at its next wait.
    void Destroy();

    /// Gives a seat to the computer, or to a human at this device.
    void ReassignSeat(int seat, PlayerType type);

    /// Morvane's influence is full, or he is dead.
    bool EndGameCriteriaMet() const;

    ActionPipeline& Pipeline() const { return *_pipeline; }
    DecisionRoad& Road() { return _road; }
    const DecisionRoad& Road() const { return _road; }
    Autosave& Saves() const { return *_saves; }
    MorvaneMarkers& Markers() const { return *_markers; }
    /// Null offline.
    RemotePlay* Remote() const { return _remote.get(); }

    /// The combat cards that every hunter has besides his items. They are in no deck.
    const std::vector<ItemCardRef>& DefaultHunterCombatCards() const { return _defaultHunterCombatCards; }
    /// Whether this is one of the `VampireEncounterCardDatas` of the set-up.
    bool IsVampire(const EncounterCardData& encounter) const;

    /// The seat that the local view shows, or `NoSeat`.
    int SelectedPlayerIdx = NoSeat;
    /// Set once the victory has been shown.
    bool GameOver = false;
    /// While a trade is open: puts a newly mounted view into it.
    std::function<void()> MidTradeMount;

private:
    /// Waits while this machine's action that has just been sent is neither in the log nor turned down.
    Task<> AwaitOwnEcho();

    template <typename Answer>
    Task<std::shared_ptr<Answer>> AskAndWait(OpenQuestion question)
    {
        co_return std::static_pointer_cast<Answer>(co_await _road.Ask(std::move(question)));
    }

    GameState& _state;
    PersistentGameState& _record;
    const GameSetupData& _setup;
    const GameServices& _services;
    IUIDelegate* _view;
    std::vector<ItemCardRef> _defaultHunterCombatCards;
    SeatRoles _seating;
    std::unique_ptr<Autosave> _saves;
    std::unique_ptr<ActionPipeline> _pipeline;
    DecisionRoad _road;
    std::unique_ptr<RemotePlay> _remote;
    std::unique_ptr<MorvaneMarkers> _markers;
};
}
