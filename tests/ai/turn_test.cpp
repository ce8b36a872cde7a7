/*
 * Checks which action the computer picks for a hunter or for Morvane, and what the turn loop does
 * when the rules refuse it. Difficulties are written as small JSON texts and parsed, so a test
 * names strategies and weights instead of building objects. Most tests arrange a state and then
 * ask one AIDelegate function for its choice; where nothing else is asserted, the action type
 * given to HunterTurn or Ask is the expectation. The Turn and MorvaneTurn tests instead let the
 * game run and read its log, since logging, repeated asking and fallbacks show only there.
 */
#include "ai/framework/difficulty.h"
#include "computer_game.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
// `more` is pasted straight after the Weights array, so it must be empty or begin with a comma.
std::string Wanting(std::string_view strategy, float weight, std::string_view more = "")
{
    return fmt::format(R"({{ "$type": "{}", "Weights": [{}] {} }})", strategy, Constant(weight), more);
}

// Builds a single objective without weights of its own, so only the strategies compete. The texts
// are joined as they are, and an empty list makes the parse throw DataError.
Difficulty Playing(const std::vector<std::string>& strategies)
{
    return Authored<Difficulty>(
        fmt::format(R"({{ "Objectives": [ {{ "Strategies": [{}] }} ] }})", fmt::join(strategies, ",")));
}

/// What hunter 0 would do now at this difficulty.
template <class Action>
Action HunterTurn(ComputerGame& game, const Difficulty& difficulty)
{
    // The hunter keeps a pointer and not a copy. A temporary passed by the caller lives until the
    // end of the calling statement, which covers the Ask below, but a test that asks again later
    // needs a named Difficulty.
    game.Hunter(0)->AIDifficulty = &difficulty;
    // Day and night have separate choosers, so the same helper serves a game in either phase.
    return game.Ask<Action>(game.State().Turn.IsDayPhase() ? AIDelegate::HunterChooseDayActions
                                                           : AIDelegate::HunterChooseNightActions);
}

// The condition is built from its type name alone, so this suits conditions that need no further
// members.
bool Holds(const Scenario& game, int seat, std::string_view condition)
{
    return Authored<std::unique_ptr<StrategyCondition>>(fmt::format(R"({{ "$type": "{}" }})", condition))
        ->Evaluate(game.State().PlayerAt(seat), game.State());
}

// Only seat 0 is played by the computer here; the other seats are left for the test to play.
const ScenarioOptions ComputerAtPort{.Rules = {.FreePlacement = false}, .Computer = {0}};

constexpr std::string_view OnlyAtNight =
    R"(, "Conditions": [ { "$type": "SpecificPhase", "RequiredPhase": "Night" } ])";
}

TEST(Difficulty, TakesTheBestStrategyOfTheBestObjectiveAndTheFirstOfEquals)
{
    ComputerGame game(ComputerAtPort);
    // Supply and Move tie at 0.5 and beat Pass at 0.1; Supply is listed first, so it must win the
    // tie.
    HunterTurn<SupplyAction>(game, Playing({Wanting("Pass", 0.1F), Wanting("Supply", 0.5F), Wanting("Move", 0.5F)}));
    // Supply has the higher weight, but its condition asks for night and the game stands at day,
    // so the 0.1 of ReserveTicket is enough.
    HunterTurn<ReserveRailTicketAction>(game,
                                        Playing({Wanting("Supply", 1, OnlyAtNight), Wanting("ReserveTicket", 0.1F)}));
    // The first objective's weights of 1 and 0 must rank below the second's 0.6, which rules out
    // taking their maximum or their sum. Its Pass at 1 does not help it against a Supply at 0.1,
    // because objectives are compared before strategies.
    HunterTurn<SupplyAction>(game, Authored<Difficulty>(fmt::format(R"({{ "Objectives": [
        {{ "Weights": [{0}, {1}], "Strategies": [{2}] }}, {{ "Weights": [{3}], "Strategies": [{4}] }} ] }})",
                                                                    Constant(1), Constant(0), Wanting("Pass", 1),
                                                                    Constant(0.6F), Wanting("Supply", 0.1F))));

    EXPECT_THROW(Playing({}), DataError);
}

TEST(HunterTurn, PassesWhenTheWinningStrategyCannotBePlayed)
{
    ComputerGame game(ComputerAtPort);
    // Each strategy is the only one on offer, so nothing else can win, and the hunter has to turn
    // an unplayable winner into a pass. Asking does not play the action, so one game serves all
    // six.
    for (const std::string& strategy :
         {Wanting("Supply", 1, OnlyAtNight), Wanting("Trade", 1), Wanting("Rest", 1), Wanting("Search", 1),
          Wanting("UsePsychicBond", 1), Wanting("UsePowerCardHide", 1)})
        EXPECT_NO_THROW(HunterTurn<PassAction>(game, Playing({strategy}))) << strategy;
}

TEST(HunterTurn, SailsOnByDayEvenWhenHeWouldRatherPass)
{
    ComputerGame game(ComputerAtPort);
    game.Hunter(0).StartsAt("West Sea");
    // Pass is the only strategy given, so the sea move has to come from a rule that overrides the
    // strategies.
    HunterTurn<MoveBySea>(game, Playing({Wanting("Pass", 1)}));
}

TEST(HunterTurn, AtSeaByDayWithEveryLaneClosedPassesWithoutARefusal)
{
    for (const std::string& strategy : {Wanting("Move", 1), Wanting("Pass", 1), Wanting("Rest", 1)})
    {
        // Declared before the game so that it is destroyed after it; the hunter in that game
        // points to it.
        const Difficulty difficulty = Playing({strategy});
        // The turn is really played below, so each strategy needs a game of its own.
        Scenario game({.Rules = {.FreePlacement = false}, .Computer = {0}});
        game.Hunter(0).StartsAt("West Sea");
        game.Hunter(0)->AIDifficulty = &difficulty;
        // Morvane's storms close the seas around him, and his fog the ports.
        for (const AdjacencyInfo& way :
             game.State().Pathfinding.GetAdjacentNodes(game.State().RequireNode(game.Node("West Sea"))))
        {
            const CVKNode& next = game.State().RequireNode(way.ConnectedNodeID);
            game.PlaceToken(next.IsOcean() ? TokenType::Storm : TokenType::Fog, next.Data().Name);
        }

        // Starts after the tokens are placed, so that the errors checked are those of the
        // computer's turn.
        const LogCapture log;
        game.PlayComputerAction();
        // One pass together with an empty error list means that the pass was the first choice, not
        // a retreat after a move had been refused.
        EXPECT_EQ(game.Logged<PassAction>().size(), 1U) << strategy;
        EXPECT_THAT(log.Errors, IsEmpty()) << strategy;
    }
}

TEST(HunterTurn, HeadsForASpecificLocationByRoadOrSea)
{
    ComputerGame game(ComputerAtPort);
    // TargetLocation is an extra member of the strategy, hence the leading comma in the text
    // passed as `more`.
    const auto headingFor = [](std::string_view place) {
        return Playing({Wanting("MoveToSpecificLocation", 1, fmt::format(R"(, "TargetLocation": "{}")", place))});
    };
    // The action holds only the next step and not the goal: the way to the Abbey begins at the
    // Market, and the way to the East Sea crosses the West Sea.
    EXPECT_EQ(game.NameOf(HunterTurn<MoveByRoad>(game, headingFor("Abbey")).ToLocationId), "Market");
    EXPECT_EQ(game.NameOf(HunterTurn<MoveBySea>(game, headingFor("East Sea")).ToLocationId), "West Sea");
}

TEST(HunterTurn, HisPlightComesBeforeAnyStrategy)
{
    // The plights pile up, as none is cleared before the next is added. Each step therefore shows
    // that the newer one outranks those before it: hospital, then bats, then delay, then no health
    // left.
    const Difficulty eager = Playing({Wanting("ReserveTicket", 1)});
    ComputerGame game(ComputerAtPort);

    game.Arrange([](GameState& state) { state.Players[0].InHospital = true; });
    HunterTurn<MoveFromHospitalAction>(game, eager);
    // By night the same patient supplies instead of leaving, so being in hospital forces a move
    // only by day.
    game.Ask<SupplyAction>(AIDelegate::HunterChooseNightActions);
    game.Arrange([](GameState& state) { state.Players[0].SetImpairedByBats(true); });
    HunterTurn<BatsMovementTrigger>(game, eager);
    game.Arrange([](GameState& state) { state.Players[0].SetDelayed(true); });
    HunterTurn<BecomeUndelayedAction>(game, eager);
    game.Hunter(0).WithHealth(0);
    HunterTurn<DefeatedPassAction>(game, eager);
}

TEST(HunterTurn, APatientWhoMayNotSupplyByNightPassesOrLeaves)
{
    ComputerGame game({.Rules = {.FreePlacement = false}, .Phase = TimePhase::Night, .Computer = {0}});
    game.Hunter(0).StartsAt("Market");
    // The cards are dealt first because the lambdas below capture their ids by value.
    const int devilishPower = game.Morvane().Give("Devilish Power");
    const int longNight = game.Hunter(2).Give("Long Night");
    game.Arrange([=](GameState& state) {
        state.Players[0].InHospital = true;
        state.EventState.AddInPlayCard(EventCardRef(devilishPower), MorvaneSeat);
    });
    // Devilish Power is the only one of the two cards in play at this point, and the patient stays
    // where he is.
    game.Ask<PassAction>(AIDelegate::HunterChooseNightActions);

    // Devilish Power stays in play. Adding Long Night alone turns the pass into leaving the
    // hospital.
    game.Arrange([=](GameState& state) { state.EventState.AddInPlayCard(EventCardRef(longNight), 2); });
    game.Ask<MoveFromHospitalAction>(AIDelegate::HunterChooseNightActions);
}

TEST(HunterTurn, BondsOnlyOnceAPhaseThoughHeHasTwoActions)
{
    const Difficulty bonding = Playing({Wanting("UsePsychicBond", 1)});
    ComputerGame game({.Rules = {.FreePlacement = false}, .Computer = {3}});
    game.Play(InvokeEventCardAction(2, game.Hunter(2).Give("Renewed Vigor"), EventPlayTriggers::Immediately));
    // The first three hunters pass so that the turn reaches seat 3, the computer's seat.
    game.Play(PassAction(0)).Play(PassAction(1)).Play(PassAction(2));
    game.Hunter(3)->AIDifficulty = &bonding;
    // The bond needs company: alone she could not use it at all, and the final pass would prove
    // nothing.
    game.Hunter(3).StartsAt(game.Hunter(0).Location());
    game.Play(PsychicBond(3));

    // Bonding is her only strategy and she is still asked for an action, so the pass shows that
    // the bond already played rules out a second one.
    game.Ask<PassAction>(AIDelegate::HunterChooseDayActions);
}

// Counts only the error lines that contain "Refusing", so other errors do not disturb the totals.
// The capture is never emptied, which makes the counts cumulative.
int RefusalsIn(const LogCapture& log)
{
    return static_cast<int>(std::ranges::count_if(
        log.Errors, [](const std::string& line) { return line.find("Refusing") != std::string::npos; }));
}

TEST(Turn, ATurnThatTheRulesRefuseIsLoggedOnceAndAskedForAgainOnlyOnceTheLogMoves)
{
    const Difficulty moving = Playing({Wanting("Move", 1)});
    for (const int seat : {0, MorvaneSeat})
    {
        Scenario game({.Phase = seat == MorvaneSeat ? TimePhase::Morvane : TimePhase::Day, .Computer = {seat}});
        game.State().PlayerAt(seat).AIDifficulty = &moving;
        // A fault of the computer's: he sets out from where his piece stands, which is not where he is.
        const int away = game.Node(game.State().PlayerAt(seat).Location->ID == game.Node("Gorge") ? "Quay" : "Gorge");
        // Only the path finder is moved and Location stays, so the move he plans starts from a
        // place where he is not and the rules refuse it.
        game.Arrange([=](GameState& state) { state.PlayerAt(seat).PathFinder.SetNode(&state.RequireNode(away)); });

        const LogCapture log;
        // Fifty frames give the loop many chances to ask again. One refusal means that it waited
        // for the log to change.
        game.StepFrames(50);
        EXPECT_THAT(game.Logged<MoveAction>(), IsEmpty()) << seat << ": the refused turn went on as if taken";
        EXPECT_EQ(RefusalsIn(log), 1) << seat;

        // Any new entry moves the log on. He is asked once more, is refused again because his path
        // finder is still wrong, and the total goes from 1 to 2.
        game.Play(UpdateInfluenceAction(1)).StepFrames(50);
        EXPECT_EQ(RefusalsIn(log), 2) << seat;
    }
}

TEST(Turn, UnderSpeedyTelegraphARefusedComputerHunterLeavesTheTurnToTheNext)
{
    const Difficulty moving = Playing({Wanting("Move", 1)});
    Scenario game({.Phase = TimePhase::Day, .Computer = {0, 1}});
    game.Play(InvokeEventCardAction{2, game.Hunter(2).Give("Speedy Telegraph"), EventPlayTriggers::Immediately});
    // Both computer hunters get the same fault, so neither can move until one of them is put
    // right.
    for (const int seat : {0, 1})
    {
        game.Hunter(seat)->AIDifficulty = &moving;
        // The fault of the computer's: he sets out from where his piece stands, which is not where he is.
        const int away = game.Node(game.Hunter(seat)->Location->ID == game.Node("Gorge") ? "Quay" : "Gorge");
        game.Arrange([=](GameState& state) { state.PlayerAt(seat).PathFinder.SetNode(&state.RequireNode(away)); });
    }

    const LogCapture log;
    game.StepFrames(50);
    EXPECT_THAT(game.Logged<MoveAction>(), IsEmpty());
    // Fifty frames bring one refusal for each of the two seats. If a refusal stood for the whole
    // turn, the second hunter would never be asked and the total would be 1.
    EXPECT_EQ(RefusalsIn(log), 2) << "each hunter's refusal stands for his own seat";

    // Mends hunter 1 only. The influence entry that follows lets the seats be asked again, and
    // hunter 0 still cannot move.
    game.Arrange([](GameState& state) { state.PlayerAt(1).PathFinder.SetNode(state.PlayerAt(1).Location); });
    game.Play(UpdateInfluenceAction(1)).StepFrames(50);
    const auto moves = game.Logged<MoveAction>();
    // Asserted and not merely expected, because the next line reads the first element.
    ASSERT_EQ(moves.size(), 1U) << "the second hunter moves while the first one's refusal stands";
    EXPECT_EQ(moves[0]->PlayerIdx, 1);
}

TEST(StrategyConditions, HeDrawsOnlyWhatHeHasRoomFor)
{
    Scenario game;
    // He starts with one ticket, which leaves room for another. The three Keepsakes stay with him
    // through both halves of the test.
    game.Hunter(1).Holds("1-0").Holds("Keepsake").Holds("Keepsake").Holds("Keepsake");
    EXPECT_TRUE(Holds(game, 1, "CanReserveRailTicket"));
    EXPECT_TRUE(Holds(game, 1, "CanSupply")) << "a large city has items";

    // With a second ticket his room for tickets is gone. The move to the Mill changes the answer
    // on supplies although his Keepsakes are the same.
    game.Hunter(1).Holds("1-0").StartsAt("Mill");
    EXPECT_FALSE(Holds(game, 1, "CanReserveRailTicket"));
    EXPECT_FALSE(Holds(game, 1, "CanSupply"));
}

TEST(StrategyConditions, ThePsychicBondIsUsedOnlyForNews)
{
    // One remembered result of the bond: the region asked about, whether the answer was yes, and
    // how many days ago it came. Region -1 stands for no region.
    struct Case
    {
        int Region;
        bool Found;
        int DaysAgo;
        bool Expected;
    };
    Scenario game;
    EXPECT_FALSE(Holds(game, 3, "CanUsePsychicBond")) << "she is alone";
    game.Hunter(0).StartsAt("Abbey");

    constexpr int here = 0;
    constexpr int elsewhere = 1;
    // The rows mark where an old answer stops counting as news. A yes elsewhere holds for 2 days
    // and is asked again at 3, a yes here holds for 4 and is asked again at 5, and a no here is
    // asked again at 3. A no elsewhere may be followed up on the same day.
    for (const Case& test : {Case{-1, false, 0, true},
                             {elsewhere, false, 0, true},
                             {elsewhere, true, 2, false},
                             {elsewhere, true, 3, true},
                             {here, true, 4, false},
                             {here, true, 5, true},
                             {here, false, 2, false},
                             {here, false, 3, true}})
    {
        game.Arrange([test](GameState& state) {
            state.PsychicBondRegionIndex = test.Region;
            state.PsychicBondResult = test.Found;
            // The state stores the day of the bond and not its age, so the age is taken off
            // today's number.
            state.PsychicBondTurnCount = state.Turn.DayNum - test.DaysAgo;
        });
        EXPECT_EQ(Holds(game, 3, "CanUsePsychicBond"), test.Expected)
            << test.Region << ", " << test.Found << ", " << test.DaysAgo;
    }

    // The last row left the bond usable, so the trail alone turns the answer to false. Clearing
    // the trail afterwards does not bring it back.
    game.Trail({"East Sea", "Quay"});
    EXPECT_FALSE(Holds(game, 3, "CanUsePsychicBond"));
    game.Arrange([](GameState& state) { state.LocationTrail.clear(); });
    EXPECT_FALSE(Holds(game, 3, "CanUsePsychicBond"));
}

TEST(MorvaneTurn, PlaysHisCardsThenActsThenPasses)
{
    Scenario game({.Phase = TimePhase::Morvane, .Computer = {MorvaneSeat}});
    // He starts at 5 health with Night Feast in hand, so any gain by the time day comes shows that
    // the card was played.
    game.Morvane().WithHealth(5).Holds("Night Feast");

    game.AdvanceTo(TimePhase::Day);

    EXPECT_GT(game.Morvane().Health(), 5);
    EXPECT_EQ(game.Logged<MorvaneMoveAction>().size(), 1U);
    EXPECT_EQ(game.Logged<MorvanePassPhaseAction>().size(), 1U);
}

// The only strategy offers nothing playable, so the turn goes through the built-in fallbacks. A
// free road gives a move, a trail that blocks every road gives a power, and the same trail under
// the default rules leaves the penalty.
TEST(MorvaneTurn, FallsBackOnAMoveThenAPowerThenThePenalty)
{
    const Difficulty clueless = Playing({Wanting("EmptyFallback", 1)});
    const std::vector<std::string> cornered = {"Mine", "Castle", "Gorge", "Outpost"};
    const auto actionOf = [&](AdvancedRules rules, std::vector<std::string> trail) {
        // A new capture for each call, so that the message found below comes from this game and
        // not from an earlier one.
        const LogCapture log;
        Scenario game({.Rules = rules, .Phase = TimePhase::Morvane, .Computer = {MorvaneSeat}});
        game.Trail(std::move(trail)).Morvane()->AIDifficulty = &clueless;
        // Worked out before the turn is played, so that it counts from the log as the set-up left
        // it.
        const auto turn = static_cast<std::size_t>(game.Record().ActionLog.Size()) + 1;
        game.PlayComputerAction();
        EXPECT_TRUE(log.Contains("Morvane failed to find a good strategy to use."));
        EXPECT_THAT(log.Errors, IsEmpty());
        return game.Record().ActionLog.Actions().at(turn).Action->BaseToString();
    };

    EXPECT_EQ(actionOf(AllOptionalRules, {"Mine"}), "MorvaneMoveByRoad:4");
    EXPECT_EQ(actionOf(AllOptionalRules, cornered), "MorvaneUsePowerCardAction:4");
    EXPECT_EQ(actionOf({}, cornered), "MorvaneTakePenalty:4");
}

TEST(Placement, NobodyStartsAtSeaOrInTheCastleAndMorvaneStartsAlone)
{
    ComputerGame game;
    // `choose` stays generic so that one helper serves both delegates; bind_front fills in the
    // seat and leaves the callable that Ask expects.
    const auto starts = [&](int seat, auto choose) {
        return ComputerGame::Outcomes(
            [&] { return game.NameOf(game.Ask<HunterPlacementAction>(std::bind_front(choose, seat)).LocationID); });
    };
    const auto morvane = [&] { return starts(MorvaneSeat, AIDelegate::ChooseMorvaneStartingLocation); };

    EXPECT_THAT(starts(0, AIDelegate::HunterChooseStartingLocation),
                testing::AllOf(testing::SizeIs(15), testing::Not(testing::Contains("Castle"))));
    EXPECT_THAT(morvane(), UnorderedElementsAre("Village", "Cove", "Mill", "Spa", "Harbour", "Bridge", "Ford", "Quay",
                                                "Gorge", "Outpost", "Mine"));

    // The tutorial takes the Village, the Cove and the Spa off the list and leaves the other
    // eight.
    game.State().Config.GameType = GameConfig::eGameType::Tutorial;
    EXPECT_THAT(morvane(),
                UnorderedElementsAre("Mill", "Harbour", "Bridge", "Ford", "Quay", "Gorge", "Outpost", "Mine"));
}

TEST(Placement, LaterHuntersMostlySpreadOverTheRegions)
{
    // The thousand tries ask for a choice without playing it, so each draw meets the same board
    // and the share estimates one fixed probability.
    ComputerGame game;
    const auto shareInTheWest = [&](int seat) {
        const RegionData& west = game.State().Pathfinding.GetRegionForRegionIndex(0);
        int count = 0;
        for (int tries = 0; tries < 1000; ++tries)
        {
            const auto start =
                game.Ask<HunterPlacementAction>(std::bind_front(AIDelegate::HunterChooseStartingLocation, seat));
            count += west.Contains(game.State().RequireNode(start.LocationID).MetaData) ? 1 : 0;
        }
        return count / 1000.0;
    };

    // Everybody stands in the west, which has six of the fifteen cities.
    EXPECT_NEAR(shareInTheWest(1), 0.01 + 0.99 * 0.26 * 0.4, 0.04);
    // The factor 0.4 is the west's six cities out of fifteen. Seat 1 is expected near 0.113 and
    // seat 3 near 0.09 + 0.277 = 0.367. With 1000 draws the standard error for seat 3 is about
    // 0.015, so a margin of 0.05 seldom fails by chance.
    EXPECT_NEAR(shareInTheWest(3), 0.09 + 0.91 * 0.76 * 0.4, 0.05);
}
}
