/*
 * One table of positions, each with a turn and the expected verdict, is run through the two ways
 * by which a turn can enter the game. Turns of the local screen or computer go through
 * EnqueueAction, where a refused one must be turned down and leave the log as it was. Turns
 * received from another machine skip that check and are judged when they are played, where a
 * refused one must throw and leave the state as it was. Each case builds a new scenario, arranges
 * the position and only then makes the turn. Allowed cases are run as well, to show that it is the
 * rules, and not the route, that stop the others.
 */
#include "actions/stories.h"
#include "controller/log/action_pipeline.h"
#include "state/log_markers.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
/// A turn in a position, and what the rules say to it: the start of the refusal, or nothing when they allow it.
struct TurnCase
{
    // Printed with each failed expectation, since all cases share the same lines of test code.
    const char* Name;
    TimePhase Phase;
    // Runs after the scenario has reached the phase and may itself play turns, so it has to leave
    // the game at the point where the turn under test is due.
    std::function<void(Scenario&)> Arrange;
    // A function and not a finished action, because nodes and routes can only be looked up in the
    // scenario that has been arranged.
    std::function<ActionPtr(Scenario&)> Turn;
    // Null means that the rules allow the turn. Otherwise the text is looked for inside the
    // message, so it need not be the whole of it.
    const char* Refusal;
};

template <typename Action>
ActionPtr Made(Action action)
{
    // Moves the action into shared ownership under its own class and hands it out as the general
    // pointer that the controller takes.
    return std::make_shared<Action>(std::move(action));
}

template <typename Action>
std::function<ActionPtr(Scenario&)> Just(Action action)
{
    // The action is copied into the function and again at each call. Both tests use the same
    // table, and neither may get an object that the other has already put through a game.
    return [action](Scenario&) { return Made(action); };
}

// Needed because Arrange is called for every case, and calling an empty std::function throws.
void Nothing(Scenario&) {}

void InHospitalAtTheMarket(Scenario& game)
{
    // The place and the mark of being in hospital are separate, so both have to be set.
    game.Hunter(0).StartsAt("Market");
    game.Arrange([](GameState& state) { state.HunterAt(0).InHospital = true; });
}

void MorvaneProwls(Scenario& game)
{
    game.Morvane().StartsAt("Mill");
    // After this Morvane has acted in his phase. One case uses that to show that the penalty is
    // closed to him, another that he may now end the phase.
    game.Play(Prowl(game, "Bridge"));
}

const std::vector<TurnCase>& Cases()
{
    // Built once and shared by both tests. That is sound because the entries hold only functions
    // and constants, and each game is arranged anew. The refused turns come first, then the
    // allowed ones with a null refusal. Many are pairs that differ in one condition: rail with the
    // same ticket is refused in a long night and allowed by day.
    static const std::vector<TurnCase> cases{
        {"rail in a long night", TimePhase::Night,
         [](Scenario& game) {
             BringIntoPlay(game, "Long Night");
             // The hunter gets a ticket so that the night is the only thing in his way. Without
             // one the refusal could come from the missing ticket.
             game.Hunter(0).Holds("1-0");
         },
         [](Scenario& game) { return Made(ByRail(game, 0, "Market", ConnectionType::RailWhite)); },
         "the player may not travel that way now"},
        {"second move of two actions", TimePhase::Day,
         [](Scenario& game) {
             // The card gives a second action. Without it the turn would be refused because no
             // action is left, and the limit of one move would go untested.
             BringIntoPlay(game, "Renewed Vigor");
             game.Play(ByRoad(game, 0, "Cove"));
         },
         [](Scenario& game) { return Made(ByRoad(game, 0, "Port")); }, "no move is open to the player in this phase"},
        {"a road move two roads away", TimePhase::Day, Nothing,
         [](Scenario& game) { return Made(ByRoad(game, 0, "Harbour")); }, "the place is out of the player's reach"},
        {"a move from where the hunter is not", TimePhase::Day, Nothing,
         [](Scenario& game) { return Made(MoveByRoad(0, game.Node("Market"), game.Node("Abbey"), true)); },
         "the place is out of the player's reach"},
        {"rail beyond every ticket held", TimePhase::Day, [](Scenario& game) { game.Hunter(0).Holds("1-0"); },
         [](Scenario& game) { return Made(ByRail(game, 0, "Junction", ConnectionType::RailWhite)); },
         "the place is out of the player's reach"},
        {"move made for a card", TimePhase::Day, Nothing,
         [](Scenario& game) { return Made(MoveByRoad(0, game.Node("Port"), game.Node("Cove"), false)); },
         "a move that is no turn of its own"},
        {"pass by day at sea", TimePhase::Day, [](Scenario& game) { game.Hunter(0).StartsAt("West Sea"); },
         Just(PassAction(0)), "the hunter may not pass here now"},
        {"supply at the castle", TimePhase::Day, [](Scenario& game) { game.Hunter(0).StartsAt("Castle"); },
         [](Scenario& game) { return Made(SupplyAction(0, game.Node("Castle"))); },
         "the hunter may not supply here now"},
        {"rest unhurt", TimePhase::Day, Nothing, [](Scenario& game) { return Made(RestAction(0, game.Node("Port"))); },
         "the hunter may not rest here now"},
        {"another hunter's turn", TimePhase::Day, Nothing, Just(PassAction(1)), "it is another hunter's turn"},
        {"a hunter after his action", TimePhase::Day, [](Scenario& game) { game.Play(PassAction(0)); },
         Just(PassAction(0)), "the hunter has no action left in this phase"},
        {"Morvane by day", TimePhase::Day, Nothing, Just(MorvanePassPhaseAction(MorvaneSeat)),
         "it is the hunters' phase"},
        {"a hunter in Morvane's phase", TimePhase::Morvane, Nothing, Just(PassAction(0)), "it is Morvane's phase"},
        {"the end of a phase that is not over", TimePhase::Day, Nothing, Just(PhaseConcludedMarker()),
         "a hunter has still to act"},
        {"leaving a hospital by night", TimePhase::Night, InHospitalAtTheMarket, Just(MoveFromHospitalAction(0)),
         "the hunter may not leave a hospital now"},
        {"Morvane ends his phase before he acts", TimePhase::Morvane, Nothing,
         Just(MorvanePassPhaseAction(MorvaneSeat)), "Morvane has not acted yet in this phase"},
        {"the penalty of a Morvane who can move", TimePhase::Morvane, Nothing, Just(MorvaneTakePenalty()),
         "Morvane is not cornered"},
        {"the penalty after his move", TimePhase::Morvane, MorvaneProwls, Just(MorvaneTakePenalty()),
         "Morvane is not cornered"},
        {"clearing lairs without the rule of lairs", TimePhase::Morvane, Nothing,
         Just(ClearLairsAction(MorvaneSeat, {})), "Morvane keeps no lairs in this game"},
        {"an unbitten hunter changes which of his cards show", TimePhase::Day,
         [](Scenario& game) { game.Hunter(0).Holds("Pistol"); }, Just(SetHunterRevealedCardsAction(0, {}, {})),
         "the hunter may not change which of his cards show"},
        {"a bitten hunter with no card changes which of them show", TimePhase::Day,
         [](Scenario& game) { game.Hunter(0).Bitten().EmptyHanded(); }, Just(SetHunterRevealedCardsAction(0, {}, {})),
         "the hunter may not change which of his cards show"},
        {"a bitten hunter changes which of his cards show in another hunter's turn", TimePhase::Day,
         [](Scenario& game) { game.Hunter(1).Bitten().Holds("Pistol"); }, Just(SetHunterRevealedCardsAction(1, {}, {})),
         "it is another hunter's turn"},

        {"a road move by day", TimePhase::Day, Nothing, [](Scenario& game) { return Made(ByRoad(game, 0, "Cove")); },
         nullptr},
        {"rail by day", TimePhase::Day, [](Scenario& game) { game.Hunter(0).Holds("1-0"); },
         [](Scenario& game) { return Made(ByRail(game, 0, "Market", ConnectionType::RailWhite)); }, nullptr},
        {"a pass at sea by night", TimePhase::Night, [](Scenario& game) { game.Hunter(0).StartsAt("West Sea"); },
         Just(PassAction(0)), nullptr},
        {"a bitten hunter changes which of his cards show", TimePhase::Day,
         [](Scenario& game) { game.Hunter(0).Bitten().Holds("Pistol"); }, Just(SetHunterRevealedCardsAction(0, {}, {})),
         nullptr},
        {"supply in a city", TimePhase::Day, Nothing,
         [](Scenario& game) { return Made(SupplyAction(0, game.Node("Port"))); }, nullptr},
        {"a hunter delayed under Renewed Vigor passes at sea by day", TimePhase::Day,
         [](Scenario& game) {
             // Passing at sea by day is refused to a hunter who is not delayed, as an earlier case
             // shows. The delay is what opens it, and as becoming delayed costs no action, he
             // still has one to pass with.
             BringIntoPlay(game, "Renewed Vigor");
             game.Hunter(0).StartsAt("West Sea");
             game.Play(BecomeDelayedAction(0));
         },
         Just(PassAction(0)), nullptr},
        {"a hunter leaves a hospital in a long night", TimePhase::Night,
         [](Scenario& game) {
             // Leaving a hospital on an ordinary night is refused above with the same position.
             // The long night alone makes the difference.
             BringIntoPlay(game, "Long Night");
             InHospitalAtTheMarket(game);
         },
         Just(MoveFromHospitalAction(0)), nullptr},
        {"the next hunter", TimePhase::Day, [](Scenario& game) { game.Play(PassAction(0)); }, Just(PassAction(1)),
         nullptr},
        {"Morvane ends his phase", TimePhase::Morvane, MorvaneProwls, Just(MorvanePassPhaseAction(MorvaneSeat)),
         nullptr},
        {"the penalty of a cornered Morvane", TimePhase::Morvane,
         [](Scenario& game) { game.Trail({"Mine", "Castle", "Gorge", "Outpost"}); }, Just(MorvaneTakePenalty()),
         nullptr},
        {"clearing a lair", TimePhase::Morvane,
         [](Scenario& game) {
             // The rule has to be switched on first: the same kind of action is refused above in a
             // game without lairs.
             game.Arrange([](GameState& state) { state.Config.AdvancedRules.Lairs = true; });
             game.Lair("Harbour");
         },
         Just(ClearLairsAction(MorvaneSeat, {0})), nullptr},
    };
    return cases;
}

TEST(TurnPermission, TheScreenAndTheComputerCannotLogATurnThatTheRulesRefuse)
{
    for (const TurnCase& test : Cases())
    {
        Scenario game({.Phase = test.Phase});
        test.Arrange(game);
        // Counted after the position is arranged, because some arrangements play turns that are
        // logged too.
        const int logged = game.Record().ActionLog.Size();

        // Starts listening only now, so that nothing written while the position was being arranged
        // counts for or against the turn.
        const LogCapture log;
        const bool taken = game.Controller().EnqueueAction(test.Turn(game)).Result();
        // Being accepted is not yet being played. The frames let the turn reach the log, or give a
        // refused one the chance to show up there wrongly.
        game.StepFrames(3);

        EXPECT_EQ(taken, test.Refusal == nullptr) << test.Name;
        if (test.Refusal)
        {
            // A refusal must leave no trace in the log, and the reason must be reported, so that a
            // turn stopped by some other rule does not pass for the expected one.
            EXPECT_EQ(game.Record().ActionLog.Size(), logged) << test.Name;
            EXPECT_TRUE(log.Contains(test.Refusal)) << test.Name;
        }
        else
        {
            // Only growth is asked for, not exactly one entry.
            EXPECT_GT(game.Record().ActionLog.Size(), logged) << test.Name;
            EXPECT_TRUE(log.Errors.empty()) << test.Name;
        }
    }
}

TEST(TurnPermission, ATurnThatTheRulesRefuseMakesALogCorrupt)
{
    for (const TurnCase& test : Cases())
    {
        Scenario game({.Phase = test.Phase});
        test.Arrange(game);
        // A reference to the live state, which is why the hash is taken as a value on the next
        // line, before the turn arrives.
        const GameState& before = game.State();
        const std::uint32_t hash = before.GetHash();

        // As it would come from a machine that no longer checks what it sends. A stored log is not judged again.
        game.Controller().Pipeline().EnqueueReceivedAction(test.Turn(game)).Result();
        // The allowed turns take the same route without an exception, so the exceptions below come
        // from the verdict and not from the way of arrival.
        if (!test.Refusal)
        {
            EXPECT_NO_THROW(game.StepFrames(3)) << test.Name;
            continue;
        }
        // The exception comes while the frames are stepped and not when the action is enqueued, so
        // only this call is wrapped.
        EXPECT_THAT([&] { game.StepFrames(3); },
                    testing::ThrowsMessage<CorruptLogError>(
                        AllOf(HasSubstr("is a turn that the rules refuse"), HasSubstr(test.Refusal))))
            << test.Name;
        // Checked after the exception: the turn has to be judged before any part of it is applied.
        EXPECT_EQ(game.State().GetHash(), hash) << test.Name << ": the refused turn changed the game";
    }
}
}
}
