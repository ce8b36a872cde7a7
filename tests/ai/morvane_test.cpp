/*
 * Sets up small positions and checks which action the computer picks for Morvane: moves, powers,
 * ambushes, maturing, combat and event cards. Ask takes a callable whose leading arguments are
 * already bound, while AskBlind takes them after the function. Where chance decides, Outcomes
 * gathers the distinct answers in sorted order. Trail lists his spaces from the newest, so its
 * first name is where he stands. Positions carry over within a test, so later expectations build
 * on earlier arrangements.
 */
#include "computer_game.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
Task<> OrdinaryMove(GameState& state, GameController& controller)
{
    return AIDelegate::ChooseMorvaneMoveLocation(state, controller);
}

// Returns what would go on the trail along with the power, or null for nothing. For Hide that is
// an encounter; for Wolf Form it is the destination's card or Hide itself.
CardRef CompanionOf(ComputerGame& game, std::string_view power)
{
    const PowerCard& card = *LocationCardRef(game.Card(power).ID).GetPowerCard(game.State());
    return game.Ask<MorvaneUsePowerCardAction>(std::bind_front(AIDelegate::MorvaneUsePowerCard, std::cref(card)))
        .LocationAttachedCard;
}

// Morvane goes in first and the hunters follow in the order given, which matters because it
// settles ties between equal targets.
void StartFight(Scenario& game, Seats seats)
{
    game.Arrange([seats](GameState& state) {
        state.CombatState.PlayersInCombat = {&state.MorvanePlayer()};
        for (const int seat : seats)
            state.CombatState.PlayersInCombat.push_back(&state.PlayerAt(seat));
    });
}
}

TEST(MorvaneMove, GoesAsFarFromTheHuntersAsHisTrailAndTheirTokensAllow)
{
    ComputerGame game;
    const auto destination = [&] { return game.NameOf(game.Ask<MorvaneMoveByRoad>(OrdinaryMove).ToLocationId); };

    game.Trail({"Ford"});
    EXPECT_EQ(destination(), "Outpost");
    EXPECT_EQ(game.Ask<MorvaneMoveByRoad>(OrdinaryMove).LocationAttachedCard,
              game.Morvane()->MorvaneHand().EncounterCards[0]);

    game.Trail({"Ford", "Outpost"});
    EXPECT_EQ(destination(), "Bridge");

    game.PlaceToken(TokenType::Consecrated, "Bridge", 0);
    // Spa is expected although the blocking manager was last set up for a hunter, so the choice
    // must bring in Morvane's own restrictions first.
    game.State().BlockingManager.ApplyBlockersForPlayer(*game.Hunter(0));
    EXPECT_EQ(destination(), "Spa");
}

TEST(MorvaneMove, LeavesNoCardAtSeaOrWithAHunterWhomHeCannotAvoid)
{
    ComputerGame game;
    game.Trail({"Quay", "Outpost"});
    EXPECT_TRUE(game.Ask<MorvaneMoveBySea>(OrdinaryMove).LocationAttachedCard.IsNull());
    game.Trail({"East Sea", "Middle Sea"});
    EXPECT_FALSE(game.Ask<MorvaneMoveBySea>(OrdinaryMove).LocationAttachedCard.IsNull());

    game.Trail({"Gorge"}).Hunter(0).StartsAt("Castle");
    EXPECT_EQ(game.NameOf(game.Ask<MorvaneMoveByRoad>(OrdinaryMove).ToLocationId), "Outpost");
    // Mine has roads to Castle and Outpost. Outpost is on the trail, so he must enter Castle
    // beside the hunter, and then he keeps his encounter back.
    game.Trail({"Mine", "Outpost"});
    const auto forced = game.Ask<MorvaneMoveByRoad>(OrdinaryMove);
    EXPECT_EQ(game.NameOf(forced.ToLocationId), "Castle");
    EXPECT_TRUE(forced.LocationAttachedCard.IsNull());
}

TEST(MorvaneMove, WithAnEmptyHandHeLeavesNothingBehind)
{
    ComputerGame game({.Rules = AllOptionalRules});
    game.Morvane().EmptyHanded();
    const LogCapture log;

    EXPECT_TRUE(game.Ask<MorvaneMoveAction>(OrdinaryMove).LocationAttachedCard.IsNull());
    EXPECT_TRUE(log.Contains("Morvane had no encounter cards"));
    EXPECT_TRUE(CompanionOf(game, "Hide").IsNull());
}

TEST(MorvanePowers, TheWolfRunsTwoStepsOrSometimesHides)
{
    ComputerGame game({.Rules = AllOptionalRules});
    const auto companions = [&] {
        return ComputerGame::Outcomes(
            [&] { return CompanionOf(game, "Wolf Form").GetCard(game.State()).BaseData()->Name; });
    };

    // Mine lies two roads from Ford, by way of Outpost. Hide is the other possible draw until a
    // Heavenly Host stands on Ford, his own space, which leaves the run as the sole answer.
    game.Trail({"Ford"});
    EXPECT_THAT(companions(), ElementsAre("Hide", "Mine"));
    game.PlaceToken(TokenType::HeavenlyHost, "Ford", 0);
    EXPECT_THAT(companions(), ElementsAre("Mine"));
    game.Trail({"Middle Sea", "Harbour"});
    EXPECT_ANY_THROW(companions()) << "his only port is on his trail";
    game.Trail({"East Sea"}).Hunter(0).StartsAt("Quay");
    EXPECT_THAT(companions(), ElementsAre("Outpost"));
}

TEST(MorvanePowers, AnEncounterGoesOnlyWithAPowerThatTakesOne)
{
    ComputerGame game({.SaveVersion = 9, .Rules = AllOptionalRules});
    EXPECT_THAT(game.Morvane()->MorvaneHand().EncounterCards, testing::Contains(CompanionOf(game, "Hide")));
    EXPECT_TRUE(CompanionOf(game, "Dark Call").IsNull());
    EXPECT_TRUE(CompanionOf(game, "Wolf Form").IsNull()) << "the oldest rules ask for the destination later";

    // Has to come last: once he is revealed, Hide takes no encounter either, and the first
    // expectation would fail.
    game.Run([](GameState& state, GameController&) { return state.MorvanePlayer().Reveal(); });
    EXPECT_TRUE(CompanionOf(game, "Hide").IsNull());
}

TEST(MorvaneTrail, AmbushesWithEverythingThatCan)
{
    ComputerGame game;
    game.Trail({"Cove", "Port"}).PlaceEncounter("Port", "Cobwebs");
    game.Hunter(2).StartsAt("Port");
    const auto ambush = [&](const Hideout* cover) {
        return game.Ask<InvokeEncounterCardsAction>(
            std::bind_front(AIDelegate::ChooseToAmbush, 2, std::cref(*game.HideoutAt("Port")), cover));
    };
    EXPECT_THAT(ambush(nullptr).EncounterCardIDs, ElementsAre(NullCardID));

    const int rats = game.PlaceEncounter("Cove", "Rats");
    const int wolves = game.PlaceEncounter("Port", "Wolves");
    // The searched space comes before the cover: the wolves at Port precede the rats at Cove,
    // although the rats were placed first. Cobwebs cannot ambush and stays out.
    const auto sprung = ambush(game.HideoutAt("Cove").get());
    EXPECT_THAT(sprung.EncounterCardIDs, ElementsAre(wolves, rats));
    EXPECT_THAT(sprung.TargetedHunters, ElementsAre(2, 0));
}

TEST(MorvaneTrail, LairsAndRumoursAreUpToChanceButARumourNeedsAFreeRecentSpace)
{
    ComputerGame game({.Rules = AllOptionalRules});
    const auto rumours = [&] {
        return ComputerGame::Outcomes(
            [&] { return game.Ask<PlaceRumourTokenAction>(AIDelegate::MorvaneChoosePlaceRumourToken).TrailIdx; });
    };
    // A declined token logs the space it was drawn for, below 0.
    EXPECT_THAT(rumours(), ElementsAre(-2, -1, 0));
    // Four spaces give indices 0 to 3. Index 1 already has a token and index 3, the oldest, is not
    // accepted, so 0 and 2 are left for placing.
    game.Trail({"Mill", "Spa", "Ford", "Outpost"}).Arrange([](GameState& state) {
        state.LocationTrail[1]->HasRumourToken = true;
    });
    EXPECT_THAT(rumours(), ElementsAre(-4, -3, -2, -1, 0, 2));

    EXPECT_THAT(ComputerGame::Outcomes([&] {
                    return game.AskBlind<ConvertHideoutToLairAction>(AIDelegate::MorvaneChooseConvertToLair,
                                                                     game.HideoutAt("Outpost"))
                               .Hideout != nullptr;
                }),
                ElementsAre(false, true));
}

TEST(MorvaneTrail, VampiresMatureLastAndStrikeTheRichestOfTheOfferedHunters)
{
    ComputerGame game;
    game.Trail({"Mill"});
    const int vampire = game.PlaceEncounter("Mill", "Fledgling");
    const int wolves = game.PlaceEncounter("Mill", "Wolves");
    const int spy = game.PlaceEncounter("Mill", "Spy");
    game.Arrange([](GameState& state) { state.EncounterState.MaturingHideout = state.LocationTrail[0]; });
    // The vampire was placed first yet comes last, while the other two keep the order in which
    // they were placed.
    EXPECT_THAT(
        game.Ask<MatureOrderedEncountersAction>(AIDelegate::MorvaneChooseMaturedEncounterCardOrder).OrderedEncounterIds,
        ElementsAre(wolves, spy, vampire));

    // Hunter 0 holds the most but is not among the seats offered. Between 1 and 2, a single ticket
    // makes 2 the richer.
    game.Hunter(0).Holds("Trinket").Holds("Keepsake");
    game.Hunter(2).Holds("1-0");
    EXPECT_THAT(
        game.Ask<ResolveEffectAgainstSpecificHuntersAction>(
                std::bind_front(AIDelegate::MorvaneChoiceHunterResolveEffects, EncounterCardRef(spy), Seats{1, 2}))
            .TargetedPlayerIDs,
        ElementsAre(2));
}

TEST(MorvaneCombat, PlaysTheBestPairOfCardAndHunterAndTheFirstOfEquals)
{
    ComputerGame game;
    const MorvaneCombatCardRef fangs(game.Card("Fangs").ID);
    const MorvaneCombatCardRef claws(game.Card("Claws").ID);
    const MorvaneCombatCardRef bat(game.Card("Escape as Bat").ID);
    StartFight(game, {2, 0});
    // Fangs is last in hand but is chosen first, so worth counts before order. Seat 2 is then
    // taken because it precedes 0 in the fight. With hunter 0 at health 1 the best pair is his,
    // and Claws goes ahead of Fangs, which follows it in hand.
    game.Arrange([=](GameState& state) { state.CombatState.MorvaneCombatHand = {bat, claws, fangs}; });
    const auto choice = [&] {
        const auto chosen = game.Ask<MorvaneSelectCombatOptionsAction>(AIDelegate::MorvaneChooseCombatCardAndTarget);
        return std::pair(chosen.EngagedHunterIdx, chosen.CombatCardID);
    };

    EXPECT_EQ(choice(), std::pair(2, fangs.ID));
    game.Hunter(0).WithHealth(1);
    EXPECT_EQ(choice(), std::pair(0, claws.ID));
}

TEST(MorvaneCombat, EscapesAsABatOnlyWithSomewhereToLand)
{
    ComputerGame game;
    const auto escapes = [&](bool canMove) {
        return game.Ask<EscapeAsBatChoiceAction>(std::bind_front(AIDelegate::MorvaneChooseEscapeAsBat, canMove)).Choice;
    };
    // He stands on Mine and Outpost is on the trail, so Castle is the one landing place. A yes
    // needs both the flag and a Castle without a hunter.
    game.Trail({"Mine", "Outpost", "Gorge", "Ford", "Quay"});
    EXPECT_TRUE(escapes(true));
    EXPECT_FALSE(escapes(false));
    game.Hunter(0).StartsAt("Castle");
    EXPECT_FALSE(escapes(true));
}

TEST(MorvaneCombat, TheFogCancelsAFightOnlyWithOutmatchedHunters)
{
    ComputerGame game;
    StartFight(game, {0, 1});
    game.Morvane().WithHealth(12);
    game.Hunter(0).WithHealth(4);
    // Hunter 0 stays at 4, so one point of hunter 1's health decides: 8 in total against his 12
    // lets the fight go on, 7 cancels it.
    for (const auto& [health, cancels] : {std::pair(4, false), {3, true}})
    {
        game.Hunter(1).WithHealth(health);
        EXPECT_EQ(game.Ask<CancelCombatAction>(AIDelegate::MorvaneChooseFogSkipCombat).Choice, cancels);
    }
}

TEST(MorvaneCards, HisHandLimitIsOneDiscardOfAllTheExcess)
{
    ComputerGame game;
    // The IDs are out of numerical order to show that cards go in hand order. An amount of 5 takes
    // the whole hand of 3, and an optional discard is refused with one NullCardID.
    const std::vector hand = {EventCardRef(3), EventCardRef(1), EventCardRef(2)};
    const auto discard = [&](int amount, bool optional) {
        return game.AskBlind<DiscardEventCardAction>(AIDelegate::MorvaneDiscardEventCards, hand, amount, optional)
            .CardIds;
    };
    EXPECT_THAT(discard(2, false), ElementsAre(3, 1));
    EXPECT_THAT(discard(5, false), ElementsAre(3, 1, 2));
    EXPECT_THAT(discard(2, true), ElementsAre(NullCardID));
}

TEST(MorvaneCards, PlaysEveryUsableCardButNoCopyThatTheFirstWouldForbid)
{
    ComputerGame game;
    const auto window = [](bool multiChoice) {
        return std::bind_front(AIDelegate::ChooseOptionalEventCard, MorvaneSeat, EventPlayTriggers::Morvane,
                               multiChoice);
    };
    game.Morvane().Holds("Omen");
    EXPECT_TRUE(game.Ask<InvokeEventCardsAction>(window(true)).IsCancel());

    const int henchman = game.Morvane().Give("Henchman");
    game.Morvane().Holds("Henchman");
    const int feast = game.Morvane().Give("Night Feast");
    const int secondFeast = game.Morvane().Give("Night Feast");
    // The second Henchman is left out because playing the first would forbid it, while both Night
    // Feasts stay. A single choice takes the first usable card.
    EXPECT_THAT(game.Ask<InvokeEventCardsAction>(window(true)).EventCardIDs, ElementsAre(henchman, feast, secondFeast));
    EXPECT_EQ(game.Ask<InvokeEventCardAction>(window(false)).EventCardID, henchman);
}

TEST(MorvaneCards, BatsBringHimAWeakHunterAndCarryOffAStrongOne)
{
    ComputerGame game;
    game.Trail({"Outpost", "Gorge"}).Morvane().WithHealth(7);
    const auto carriedTo = [&](int health) {
        game.Hunter(0).StartsAt("Ford").WithHealth(health);
        const auto move =
            game.Ask<MorvaneMoveHunterAction>(std::bind_front(AIDelegate::MorvaneChooseHunterBatsMoveLocation, 0));
        return game.NameOf(move.Movement->ToLocationId);
    };
    EXPECT_EQ(carriedTo(4), "Outpost");
    EXPECT_EQ(carriedTo(5), "Spa");

    game.PlaceToken(TokenType::Fog, "Spa");
    // The blockers in force are now Morvane's, yet it is the hunter who moves, so the fog on Spa
    // must still turn him to Bridge.
    game.State().BlockingManager.ApplyBlockersForPlayer(*game.Morvane());
    EXPECT_EQ(carriedTo(5), "Bridge");
}

TEST(MorvaneCards, MovesAHunterAlongBothColoursOfRail)
{
    ComputerGame game;
    game.Trail({"Abbey"}).Hunter(0).StartsAt("Spa");

    // White rail is bound, but the expected answer is a yellow link from Spa, so the colour has to
    // be read from the returned move.
    const auto move = game.Ask<MorvaneMoveHunterAction>(
        std::bind_front(AIDelegate::MorvaneMoveHunter, 0, ConnectionType::RailWhite, 2, false, true, std::nullopt));

    EXPECT_EQ(game.NameOf(move.Movement->ToLocationId), "Outpost");
    EXPECT_EQ(move.Movement->TypeOfConnection, ConnectionType::RailYellow);
}
}
