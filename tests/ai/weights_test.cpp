/*
 * Checks the numbers behind the computer's choices: curves, the weights that read one fact of the
 * state through a curve, and the terms that score a combat card. Most weights are given a curve
 * that returns its input, so the expected value is the raw reading itself. Terms that choose
 * between two weights get the constants 1 and 0, so the result tells which one was taken. Tests
 * usually read the same weight again after each change to one game, so the order of the changes
 * matters.
 */
#include "ai/framework/ai_data.h"
#include "ai/heuristics/card_heuristic.h"
#include "cards/in_play/combat_status_effect.h"
#include "computer_game.h"

namespace Crovask::Tests
{
namespace
{
/// A curve that gives back its input.
std::string Identity(std::string_view type, std::string_view more = "")
{
    // The input comes back unchanged only from 0 to 8, as a curve is level beyond its keys; a
    // reading of 9 would give 8. `more` has to begin with a comma.
    return fmt::format(R"({{ "$type": "{}", "Curve": [[0, 0], [8, 8]] {} }})", type, more);
}

float Weigh(const Scenario& game, int seat, std::string_view json)
{
    return Authored<Weight>(json)->Evaluate(game.State().PlayerAt(seat), game.State(), game.Controller());
}

/// One term, for a card that `player` plays against `target`.
float Term(const Scenario& game, std::string_view type, std::string_view members, int player = MorvaneSeat,
           int target = 0)
{
    // `type` is the name without its "HeuristicValue" ending, which is added here.
    const auto term = Authored<std::unique_ptr<CardHeuristicValue>>(
        fmt::format(R"({{ "$type": "{}HeuristicValue", {} }})", type, members));
    return term->Evaluate(game.State().PlayerAt(player), game.State().PlayerAt(target), game.State(),
                          game.Controller());
}

/// 1 when a term picks the first of its two weights, 0 for the second.
std::string Either(std::string_view first, std::string_view second)
{
    return fmt::format(R"("{}": {}, "{}": {})", first, Constant(1), second, Constant(0));
}

// Adds to the cards already played and replaces none, so repeated calls in a test build up the
// count.
void MorvaneHasPlayed(Scenario& game, std::string_view card)
{
    game.Arrange([played = MorvaneCombatCardRef(game.Card(card).ID)](GameState& state) {
        state.CombatState.MorvanePlayedCombatCards.push_back(played);
    });
}
}

TEST(Curve, RunsStraightBetweenItsKeysAndLevelBeyondThem)
{
    const Curve curve{{{0.25F, 1}, {0.75F, 0}, {1, 0.5F}}};
    // The inputs -1 and 9 lie outside the keys and take the value of the nearest one. 0.875 lies
    // halfway from 0.75 to 1, so it gives half of 0.5, which is 0.25.
    for (const auto [input, value] : {std::array{-1.F, 1.F}, {0.25F, 1}, {0.5F, 0.5F}, {0.875F, 0.25F}, {9, 0.5F}})
        EXPECT_FLOAT_EQ(curve.Evaluate(input), value) << input;
}

TEST(Weights, ThatCouldNotBeEvaluatedAreRefusedWhenRead)
{
    // Reading must fail for a curve that is missing, empty or has two keys at the same input,
    // since no slope can be drawn between those. A threshold that is null or of an unsuitable kind
    // fails in the same way.
    for (const char* json : {R"({ "$type": "TrailDataCurve" })", R"({ "$type": "TrailDataCurve", "Curve": [] })",
                             R"({ "$type": "TrailDataCurve", "Curve": [[1, 0], [1, 1]] })",
                             R"({ "$type": "UsePowerCardFeedData", "HealthThreshold": null })",
                             R"({ "$type": "UsePowerCardFeedData", "HealthThreshold": { "$type": "SearchData" } })"})
        EXPECT_THROW(Authored<Weight>(json), DataError) << json;
}

TEST(Weights, ReadSharesExceptForTheThreeSwitches)
{
    Scenario game;
    // Three places on the trail read as 0.5, one wound leaves 0.875, which is seven eighths, and
    // one bite reads as 0.5.
    game.Trail({"Ford", "Outpost", "Mine"}).Influence(12).Arrange([](GameState& state) { state.Despair = 2; });
    game.Hunter(2).Wounded(1).Bitten();

    EXPECT_EQ(Weigh(game, 2, Identity("TrailDataCurve")), 0.5F);
    EXPECT_EQ(Weigh(game, 2, Identity("HealthDataCurve")), 0.875F);
    EXPECT_EQ(Weigh(game, 2, Identity("BiteDataCurve")), 0.5F);
    // An influence of 12 reads as 0 and not as a fraction, so this weight tells whether a limit is
    // reached and not how near it is.
    EXPECT_EQ(Weigh(game, 2, Identity("InfluenceDataCurve")), 0);
    EXPECT_EQ(Weigh(game, 2, Identity("DespairDataCurve")), 0);
    EXPECT_EQ(Weigh(game, 0, Identity("SpecificCharacterHealthDataCurve", R"(, "SpecificCharacter": "VanOstrevan")")),
              0);
    EXPECT_EQ(Weigh(game, 2, Identity("SpecificCharacterHealthDataCurve", R"(, "SpecificCharacter": "Morvane")")), 1);

    // Despair is such a switch too: it reads 0 at 2 and 1 at 3, with no step between.
    game.Arrange([](GameState& state) { state.Despair = 3; });
    EXPECT_EQ(Weigh(game, 2, Identity("DespairDataCurve")), 1);
}

TEST(Weights, CountTheCombatantsAndMorvanesChoicesAmongThem)
{
    Scenario game;
    EXPECT_EQ(Weigh(game, 0, Identity("SelfEngagedHunterCountCurve")), 0);

    game.Arrange([](GameState& state) {
        // The combat list holds pointers into the state's own players, so they are taken from the
        // state being changed.
        state.CombatState.PlayersInCombat = {&state.Players[0], &state.Players[1], &state.MorvanePlayer()};
        state.CombatState.MorvaneEngagedHunterChoicesHistory = {{0, true}, {2, true}, {2, true}, {1, false}};
    });
    // Two of the four hunters are fighting. Morvane is in the list as well but is not counted, or
    // the share would be 0.75.
    EXPECT_EQ(Weigh(game, 0, Identity("HuntersInCombatDataCurve")), 0.5F);
    EXPECT_EQ(Weigh(game, 0, Identity("SelfEngagedHunterCountCurve")), 3);
    EXPECT_EQ(Weigh(game, 1, Identity("SelfEngagedHunterCountCurve")), 1);
}

TEST(Weights, AHunterGivesChaseOnceThereIsALeadButNeverLeavesMorvanesCity)
{
    const std::string chase = fmt::format(
        R"({{ "$type": "HunterMoveWeight", "TrailThresholdNotMetWeight": 0.25, "TrailDataCurve": {}, "HealthDataCurve": {} }})",
        Identity("TrailDataCurve"), Identity("HealthDataCurve"));
    Scenario game;
    game.Hunter(0).WithHealth(5);
    // Nothing is known of Morvane's whereabouts yet, so the fixed weight of 0.25 applies and the
    // curves are left out.
    EXPECT_EQ(Weigh(game, 0, chase), 0.25F);

    game.Arrange([](GameState& state) { state.UpdateLocationRevealedForAI(1, state.Turn.DayNum); });
    // A location revealed today replaces the fixed 0.25. The result equals the hunter's share of
    // health, 5 of 10.
    EXPECT_EQ(Weigh(game, 0, chase), 0.5F);

    // Puts Morvane in the hunter's own city, where the wish to move drops to 0 whatever the curves
    // say.
    game.Morvane().StartsAt("Port");
    EXPECT_EQ(Weigh(game, 0, chase), 0);
}

TEST(Weights, APowerIsWorthNothingWhenUnusableAndEverythingWhenHeIsCornered)
{
    // The curve becomes the value of whichever member `members` names last, so other members have
    // to come before it. With a single key the curve is level and gives 0.2 for every input.
    const auto power = [](std::string_view kind, std::string_view members) {
        return fmt::format(
            R"({{ "$type": "UsePowerCard{}Data", {}: {{ "$type": "TrailDataCurve", "Curve": [[0, 0.2]] }} }})", kind,
            members);
    };
    const std::string hide = power("Hide", R"("Locations": ["Mine"], "TrailThreshold")");
    Scenario game({.Rules = AllOptionalRules, .Phase = TimePhase::Morvane});

    game.Trail({"Ford"});
    EXPECT_FLOAT_EQ(Weigh(game, MorvaneSeat, hide), 0.2F);
    EXPECT_EQ(Weigh(game, MorvaneSeat, power("Feed", R"("HealthThreshold")")), 0) << "he is not hurt";
    game.Trail({"Mine"});
    // Standing in a listed location lifts the weight from 0.2 to 0.6, halfway to 1.
    EXPECT_FLOAT_EQ(Weigh(game, MorvaneSeat, hide), 0.6F);
    game.Trail({"Mine", "Castle", "Gorge", "Outpost"});
    // This trail leaves him no road, and the power then gets the full 1 in place of the curve's
    // value.
    EXPECT_EQ(Weigh(game, MorvaneSeat, hide), 1);
}

TEST(CardHeuristic, IsTheMeanOfItsAdditiveTermsTimesEachMultiplicativeOne)
{
    Scenario game;
    game.Hunter(0).WithHealth(5);
    // Parses the two lists anew for each call, with Morvane as the player of the card and hunter 0
    // as its target.
    const auto score = [&](std::string_view additive, std::string_view multiplicative) {
        return Authored<CardHeuristic>(fmt::format(R"({{ "AdditiveCardHeuristicValues": [{}],
                                                         "MultiplicativeCardHeuristicValues": [{}] }})",
                                                   additive, multiplicative))
            .Evaluate(*game.Morvane(), *game.Hunter(0), game.State(), game.Controller());
    };
    const auto healthOf = [](std::string_view who) {
        return fmt::format(
            R"({{ "$type": "PlayerHealthCombatCardsHeuristicValue", "PlayerToEvaluate": "{}", "HealthDataCurve": {} }})",
            who, Identity("HealthDataCurve"));
    };
    const std::string one = healthOf("CardPlayer");
    const std::string half = healthOf("CardTarget");

    // Morvane is unhurt and gives 1, while the hunter at 5 health gives 0.5; the mean of the two
    // is 0.75.
    EXPECT_EQ(score(one + "," + half, ""), 0.75F);
    // Factors are multiplied in one by one and not averaged first: 1 * 0.5 * 0.5 = 0.25.
    EXPECT_EQ(score(one, half + "," + half), 0.25F);
    // Without additive terms the mean counts as 0, so there is no division by zero and no factor
    // can lift the score.
    EXPECT_EQ(score("", one), 0);
}

TEST(HeuristicTerms, MorvaneMayEscapeAfterOutlastingDespairAndAVampireAfterThreeCards)
{
    Scenario game;
    const auto canEscape = [&] {
        return Term(game, "MorvaneCanUseEscape", Either("CanEscapeData", "CannotEscapeData"));
    };
    const auto isMorvane = [&] {
        return Term(game, "MorvaneOrVampireCombatCards", Either("MorvaneData", "GenericVampireData"));
    };
    // With despair at 1 a single card is not enough and the second one opens the escape, as the
    // next two steps show.
    game.Arrange([](GameState& state) { state.Despair = 1; });

    MorvaneHasPlayed(game, "Claws");
    EXPECT_EQ(canEscape(), 0);
    MorvaneHasPlayed(game, "Fangs");
    EXPECT_EQ(canEscape(), 1);
    EXPECT_EQ(isMorvane(), 1);

    // The two cards played so far stay in the state. They sufficed for Morvane but not for the
    // vampire, who needs the third.
    game.Arrange([vampire = VampireEncounterCardRef(game.Card("Fledgling").ID)](GameState& state) {
        state.CombatState.VampireInCombat = vampire;
    });
    EXPECT_EQ(isMorvane(), 0);
    EXPECT_EQ(canEscape(), 0);
    MorvaneHasPlayed(game, "Strength");
    EXPECT_EQ(canEscape(), 1);
    // Rage takes the escape away again although the three cards still count.
    game.Arrange([](GameState& state) { state.CombatState.VampireEnraged = true; });
    EXPECT_EQ(canEscape(), 0);
}

TEST(HeuristicTerms, ADefeatMattersOnlyWhenItIsNearAndWouldLoseTheGame)
{
    struct Case
    {
        int Health, Influence;
        float Significant;
        /// Against a vampire where no trail space or lair lies, there is no maturing to weigh it against.
        bool AgainstVampire = false;
    };
    // Each row changes one thing from the first: health 3 instead of 2, influence 10 instead of
    // 11, or a vampire as the opponent. The first two changes make the defeat insignificant and
    // the last does not.
    for (const Case& test : {Case{2, 11, 1}, {3, 11, 0}, {2, 10, 0}, {2, 11, 1, true}})
    {
        // A new game for each row, so that the vampire and the influence of one row do not reach
        // the next.
        Scenario game;
        game.Influence(test.Influence).Hunter(1).WithHealth(test.Health);
        if (test.AgainstVampire)
            game.Arrange([vampire = VampireEncounterCardRef(game.Card("Fledgling").ID)](GameState& state) {
                state.CombatState.VampireInCombat = vampire;
            });
        EXPECT_EQ(
            Term(game, "HunterCombatDeathSignificance", Either("SignificantDefeatData", "InsignificantDefeatData"), 1),
            test.Significant)
            << test.Health << " health at influence " << test.Influence;
    }
}

TEST(HeuristicTerms, TablesGiveTheMeanAndCountAMissingEntryAsNothing)
{
    Scenario game;
    // Gives one key the weight 1 and leaves out all others, so what the term returns is the share
    // of matching cards.
    const auto table = [](std::string_view member, std::string_view key) {
        return fmt::format(R"("{}": {{ "{}": {} }})", member, key, Constant(1));
    };
    const auto owned = [&] { return Term(game, "SelfHunterOwnedCombatCards", table("ItemCardValues", "Pistol"), 1); };
    const auto lastCard = [&] {
        return Term(game, "TargetHunterPlayedCombatCards", table("ItemCombatCardValues", "Pistol"));
    };
    const auto status = [&] {
        return Term(game, "PlayerStatusEffectCombatCards", table("StatusEffectValues", "Bleeding"));
    };
    const auto counted = [&] {
        return Term(game, "MorvanePlayedCombatCards",
                    fmt::format(R"("MorvaneCombatCardValues": [
            {{ "MorvaneCombatCardData": "Claws", "PlayedCount": 0, "AIData": {} }},
            {{ "MorvaneCombatCardData": "Claws", "PlayedCount": 1, "AIData": {} }} ])",
                                Constant(1), Constant(0.5F)));
    };
    // The tables look up cards that nobody has yet and give 0. The counted one already gives 0.5:
    // its row for no Claws played matches with 1, the other row adds nothing, and the sum is
    // divided by two rows.
    EXPECT_THAT((std::array{owned(), lastCard(), status(), counted()}), ElementsAre(0, 0, 0, 0.5F));

    game.Hunter(1).Holds("Pistol").Holds("Trinket");
    MorvaneHasPlayed(game, "Claws");
    game.Arrange([pistol = ItemCardRef(game.Card("Pistol").ID)](GameState& state) {
        // The chosen card belongs to hunter 0 and the status to Morvane, because they are the
        // default target and player of Term.
        state.CombatState.HunterLastTurnChosenCards.Add(&state.Players[0], pistol);
        state.MorvanePlayer().CombatStatusEffects.push_back(std::make_shared<CombatStatusEffectInstance>(
            pistol, state.Players[0], TestContent().Get<CombatStatusEffect>("Bleeding"), pistol.GetCard(state)));
    });
    // Hunter 1 owns a Pistol worth 1 and a Trinket without an entry, so the mean is 0.5. One Claws
    // played now matches the second row, and 0.5 over two rows gives 0.25.
    EXPECT_THAT((std::array{owned(), lastCard(), status(), counted()}), ElementsAre(0.5F, 1, 1, 0.25F));
    EXPECT_EQ(Term(game, "PhaseCard", table("TimePhaseValues", "Day")), 1);
    EXPECT_EQ(Term(game, "PhaseCard", table("TimePhaseValues", "Night")), 0);
}
}
