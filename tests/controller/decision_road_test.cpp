/*
 * Tests how a question put by a running task finds its answer, and how the action pipeline treats
 * what arrives meanwhile. Small coroutines ask through Decide or Ask, Run starts them with or
 * without answers at hand, and Answer supplies one later. A wrong answer throws CorruptLogError,
 * whereas a turn action that comes early is held until the question is settled. Watcher stands in
 * as an observer to veto actions and to note the order in which they are processed.
 */
#include "actions/actions.h"
#include "controller/log/action_pipeline.h"
#include "state/log_markers.h"
#include "support/log_capture.h"
#include "support/scenario.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Finishes at once without answering, so the question stays open until the test sends an action.
Task<> NoPrompt(IUIDelegate&)
{
    return Task<>::Completed();
}

/// Seat 1 says yes or no, and a yes is worth a point of influence.
Task<> AskForInfluence(GameState& state, GameController& controller)
{
    const auto answer = co_await controller.Decide<YesNoChoiceAction>(1, {.human = NoPrompt});
    state.IncreaseInfluence(answer->Choice ? 1 : 0);
}

/// Seat 1 says yes or no, and a yes ends hunter 0's turn for this phase.
Task<> AskToEndTheFirstHuntersTurn(GameState& state, GameController& controller)
{
    const auto answer = co_await controller.Decide<YesNoChoiceAction>(1, {.human = NoPrompt});
    // Written straight into the state without passing through the queue, so that the hunter's turn
    // is used up before a held action of his gets its chance.
    if (answer->Choice)
        state.RecordPlayerAction(*std::make_shared<PassAction>(0), controller.SaveVersion());
}

/// Notes what runs, and vetoes as many actions as it is told to.
struct Watcher : IGameObserver
{
    void Init(GameState&, GameController&) override {}
    // Compares first, then counts down. With Vetoes at 1 the first call gives false and the next
    // true. The counter goes on falling below zero, so a test sets it afresh before each veto it
    // wants.
    Task<bool> CanQueueAction(ActionPtr) override { return Task<bool>::FromResult(Vetoes-- <= 0); }
    void ProcessAction(const IGameAction& action) override { Processed.push_back(action.BaseToString()); }

    int Vetoes = 0;
    std::vector<std::string> Processed;
};

TEST(DecisionRoad, WaitsForItsOwnAnswerEvenAfterOneOfTheSameClass)
{
    Scenario game;
    game.Run(AskForInfluence, YesNoChoiceAction{1, true});
    // The first answer is already in the log. If this second question took it again, nobody would
    // be asked and the check below would fail.
    game.Run(AskForInfluence);
    EXPECT_EQ(game.AskedSeat(), 1);
    game.Answer(YesNoChoiceAction{1, true});
    EXPECT_EQ(game.State().Influence, 2);
}

TEST(DecisionRoad, AHeldTurnIsAnsweredOnceItsTurnComesAndPutsItsPieceBackIfTheRulesRefuseItThen)
{
    // Both outcomes of one held move: after a "no" it runs once the question is settled, after a
    // "yes" the hunter has no action left and it is refused.
    for (const bool endsTheTurn : {false, true})
    {
        Scenario game;
        game.Run(AskToEndTheFirstHuntersTurn);
        Player& hunter = game.State().HunterAt(0);
        const CVKNode* start = hunter.Location;
        const CVKNode& goal = game.State().RequireNode(game.Node("Cove"));
        // As the screen does before its player confirms the move: the piece goes there, and he does not.
        hunter.PathFinder.SetNode(&goal);

        const LogCapture log;
        // As the screen takes a turn, which puts the piece back when it hears that the turn was refused.
        Task<bool> taken = game.Controller().EnqueueTurn(std::make_shared<MoveByRoad>(0, start->ID, goal.ID, true));
        // Stops here if nothing is held, since the rest of the test is about the held move.
        ASSERT_TRUE(game.Controller().Pipeline().HoldsAction()) << "a question is open";
        EXPECT_FALSE(taken.IsDone()) << "whether it is taken is not known yet";
        game.Answer(YesNoChoiceAction{1, endsTheTurn});

        ASSERT_TRUE(taken.IsDone()) << endsTheTurn;
        EXPECT_EQ(taken.Result(), !endsTheTurn) << endsTheTurn;

        EXPECT_EQ(game.Logged<MoveAction>().size(), endsTheTurn ? 0U : 1U) << endsTheTurn;
        // True either way: the piece stays at the goal if the move ran and returns to the start if
        // it was refused.
        EXPECT_EQ(hunter.PathFinder.GetNode(), hunter.Location) << endsTheTurn;
        EXPECT_EQ(hunter.Location, endsTheTurn ? start : &goal) << endsTheTurn;
        EXPECT_EQ(log.Contains("the hunter has no action left in this phase"), endsTheTurn) << endsTheTurn;
    }
}

TEST(DecisionRoad, RefusesWhatIsNotTheAnswer)
{
    // The first has the right class but the wrong seat; the others come from the right seat but
    // are of another class.
    const std::vector<ActionPtr> wrongAnswers{
        std::make_shared<YesNoChoiceAction>(2, true),
        std::make_shared<SelectCardResolveEffectAction>(1, 0),
        std::make_shared<PassAction>(1),
        std::make_shared<ConfirmTradeAction>(1, 0, true, false),
    };
    for (const ActionPtr& answer : wrongAnswers)
    {
        Scenario game;
        EXPECT_THAT([&] { game.Run(AskForInfluence, answer); },
                    ThrowsMessage<CorruptLogError>(HasSubstr("where seat 1 was asked for a YesNoChoiceAction")))
            << answer->ToString();
        EXPECT_EQ(game.State().Influence, 0);
    }
}

TEST(DecisionRoad, ChecksTheOfferBeforeTheAnswerRuns)
{
    // A coroutine without captures: its frame keeps its own parameters, so the offer check may
    // refer to them while the question is open. Captures would live in the lambda object instead,
    // which can be gone before the task resumes.
    static constexpr auto askToDelay = [](bool offered, GameController& controller) -> Task<> {
        co_await controller.Decide<BecomeDelayedAction>(
            1, {.human = NoPrompt,
                .isOffered = [&](const auto& answer) { return offered || answer.PlayerIdx == NoSeat; },
                .declinesAsNobody = true});
    };
    // Not a coroutine itself; it only passes on the task, which needs nothing from this lambda
    // afterwards.
    const auto withoutOffer = [](GameState&, GameController& controller) { return askToDelay(false, controller); };

    Scenario game;
    // Declining as nobody is allowed even without an offer; accepting as seat 1 is not.
    game.Run(withoutOffer, BecomeDelayedAction{NoSeat});
    EXPECT_THROW(game.Run(withoutOffer, BecomeDelayedAction{1}), CorruptLogError);
    EXPECT_FALSE(game.Hunter(1)->IsDelayed());
}

TEST(DecisionRoad, RunsWhatWasLeftUnreadFirstAndInOrder)
{
    // Declared before the scenario, which is given its address, so that it is destroyed after it.
    Watcher watcher;
    Scenario game({.Services = {.Statistics = &watcher}});
    // Forgets what the set-up processed, so that the list below holds this run alone.
    watcher.Processed.clear();
    game.Run(
        [](GameState& state, GameController& controller) -> Task<> {
            // Left unread: nothing here asks for it, yet it must run before the answer to the
            // first question.
            co_await controller.Schedule(BecomeDelayedAction{2});
            // The "no" is taken here and thrown away, so the "yes" goes to AskForInfluence and
            // gives the one point checked below. Answers handed out in the wrong order would give
            // none.
            co_await controller.Ask<YesNoChoiceAction>(1, {.human = NoPrompt});
            co_await AskForInfluence(state, controller);
            co_await controller.Ask<SelectCardResolveEffectAction>(0, {.human = NoPrompt});
        },
        YesNoChoiceAction{1, false}, YesNoChoiceAction{1, true}, SelectCardResolveEffectAction{0, 0});

    EXPECT_EQ(game.State().Influence, 1);
    EXPECT_THAT(watcher.Processed, ElementsAre("BecomeDelayedAction:2", "YesNoChoiceAction:1", "YesNoChoiceAction:1",
                                               "SelectCardResolveEffectAction:0"));
}

TEST(DecisionRoad, HoldsBackATurnActionThatComesWhileAQuestionIsOpen)
{
    Scenario game;
    game.Run(AskForInfluence);
    const int logged = game.Record().ActionLog.Size();

    const LogCapture log;
    // Accepted, but only to be held. There is room for one, so the same action sent again is
    // refused, and neither is in the log yet.
    EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
    EXPECT_FALSE(game.Controller().EnqueueAction(PassAction{0}).Result());
    EXPECT_EQ(game.Record().ActionLog.Size(), logged);

    game.Answer(YesNoChoiceAction{1, true});
    EXPECT_EQ(game.State().Influence, 1);
    ASSERT_EQ(game.Logged<PassAction>().size(), 1U);
    // The answer takes the next free number and the held pass the one after it.
    EXPECT_EQ(game.Logged<PassAction>()[0]->UID, logged + 1);
}

TEST(ActionPipeline, AVetoedActionLeavesNoTraceAndTheComputerTriesAgain)
{
    Watcher watcher;
    Scenario game({.Computer = {1}, .Services = {.Statistics = &watcher}});
    const auto pass = std::make_shared<PassAction>(0);
    watcher.Vetoes = 1;
    EXPECT_FALSE(game.Controller().EnqueueAction(pass).Result());
    // A vetoed action gets no number, which lets the same object be played again below.
    EXPECT_EQ(pass->UID, -1);
    EXPECT_TRUE(game.Logged<PassAction>().empty());

    game.Play(pass);
    watcher.Vetoes = 1;
    // The computer's first try is vetoed, so seat 1 can only have finished if it tried again.
    game.PlayComputerAction();
    EXPECT_TRUE(game.State().PlayerFinishedActions(1));
}

TEST(ActionPipeline, RunsNothingWhilePausedAndEndsQuietlyWhenQuitThen)
{
    Scenario game;
    GameEvents::RequestGamePause(true);
    // Being accepted means no more than being queued; five frames later it still has not run.
    EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
    game.StepFrames(5);
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));

    GameEvents::RequestGamePause(false);
    game.StepFrames();
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));

    const LogCapture log(Log::Level::Info);
    GameEvents::RequestGamePause(true);
    // Gives the pause a frame to take hold, so that the request to quit arrives while the game is
    // standing still.
    game.StepFrames();
    GameEvents::RequestGameExit(GameEvents::ExitMode::Quit);
    game.StepFrames();
    EXPECT_FALSE(game.Runner().IsRunning());
    EXPECT_TRUE(log.Contains("Caught exit game exception. Exiting normally."));
}

TEST(ActionPipeline, RefusesAnswersNestedWithoutEnd)
{
    struct Bottomless : IGameAction
    {
        Bottomless() : IGameAction(0) {}

        Task<> Execute(GameState&, GameController& controller) override
        {
            // Queues the next copy before asking for it, so each level finds its answer waiting
            // and goes one deeper. Only the pipeline's limit on nesting ends this.
            co_await controller.Pipeline().EnqueueReceivedAction(std::make_shared<Bottomless>());
            co_await controller.Decide<Bottomless>(0, {});
        }
    };
    Scenario game;
    EXPECT_THAT([&] { game.Play(Bottomless{}); }, ThrowsMessage<CorruptLogError>(HasSubstr("nests")));
}

TEST(Scenario, NoticesAChangeThatTheReplayDoesNotRepeat)
{
    Scenario game;
    // Changed behind the log's back, so no replay can repeat it. The pass that follows is the
    // first entry recorded with the altered state, and the replay parts from the game there.
    game.State().Influence = 3;
    game.Play(PassAction{0});
    EXPECT_THAT([&] { game.Finish(); }, ThrowsMessage<std::runtime_error>(HasSubstr("from entry 5 on, PassAction:0")));
}
}
}
