/*
 * Checks Morvane's power cards on the trail: Wolf Form, Misdirect and Hide, and how revealing a
 * space affects them. Powers are either taken from the location deck and resolved as the source of
 * an effect, or laid straight on the trail and then uncovered by a reveal event. Two ways of
 * counting spaces are in use: picks and LocationTrail start at 0, while the reveal effect starts
 * at 1, and both begin with the newest space.
 */
#include "effects/effect_scenario.h"

#include "controller/log/game_action_log.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
using PowerEffects = EffectTest;
using PickSpaces = SelectEventCardLocationTargetAction;

const std::string Misdirect = Effect("PlaceMisdirectOnTrailPowerCardEffect");

// Takes the power out of the location deck, as if it had just been played. Without this it would
// be in the deck and on the trail at once, and a test could not tell whether an effect had put it
// back.
PowerCardRef TakePower(Scenario& game, std::string_view name)
{
    const auto power = game.Card(name).To<PowerCardRef>();
    game.Arrange([power](GameState& state) { state.LocationCards.Deck.Take(power); });
    return power;
}

std::string RevealSpace(int number)
{
    return Effect("RevealTrailLocationEventEffect", fmt::format(R"("SpacesToReveal": [{}])", number));
}

// The chosen place has to arrive in two spots: Morvane's own position and the location associated
// with the power card.
TEST_P(EffectAsks, WhereTheWolfRunsUnderTheOldestRules)
{
    Scenario& game = StartAsking(
        {MorvaneSeat}, {.SaveVersion = 9, .Rules = {.PowerCardsConfig = AdvancedRules::PowerCards::WolfForm}});
    game.Trail({"East Sea"}).PlaceToken(TokenType::Consecrated, "Outpost", 0);
    const PowerCardRef wolf = TakePower(game, "Wolf Form");

    Resolve({Effect("PlaceLocationOnWolfFormPowerCardEffect")}, {MorvaneSeat}, wolf,
            MorvanePlaceLocationOnWolfFormAction{game.Node("Quay"), wolf.ID});

    EXPECT_EQ(game.Morvane().Location(), "Quay");
    EXPECT_EQ(wolf.GetPowerCard(game.State())->AssociatedLocation, game.Card("Quay"));
}

// Index 2 is Gorge, given everything a space can lose or keep here. Misdirect takes over the
// space: the encounter and combat cards are discarded and Gorge is turned face down again, but the
// rumour token stays with the space.
TEST_P(EffectAsks, WhichCityMisdirectReplaces)
{
    Scenario& game = StartAsking({MorvaneSeat}, WithPowers()).Trail({"Mine", "Castle", "Gorge", "Bridge"});
    game.PlaceEncounter("Gorge", "Wolves");
    game.Arrange([](GameState& state) {
        Hideout& gorge = *state.LocationTrail[2];
        gorge.GetLocationCard().Reveal();
        gorge.MorvaneCombatCard = state.MorvaneCombatCards.Deck.Take();
        gorge.HasRumourToken = true;
    });
    const PowerCardRef misdirect = TakePower(game, "Misdirect");

    Resolve({Misdirect}, {MorvaneSeat}, misdirect, PickSpaces{MorvaneSeat, {2}});

    const Hideout& space = *game.State().LocationTrail[2];
    EXPECT_EQ(space.LocationCardRef, misdirect);
    EXPECT_TRUE(space.HasRumourToken);
    EXPECT_FALSE(space.HasEncounterCard() || space.HasMorvaneCombatCard());
    EXPECT_FALSE(game.Card("Gorge").GetCard(game.State()).Revealed);
    EXPECT_THAT(Names(game.State().EncounterCards.Discard), ElementsAre("Wolves"));
    EXPECT_EQ(game.State().MorvaneCombatCards.Discard.Count(), 1);
}

// Under these older rules one effect asks twice, first for the space and then for a move, so the
// road move follows the pick in the same list of answers.
TEST_P(EffectAsks, MorvaneToMoveOnAfterAnOldMisdirect)
{
    Scenario& game = StartAsking({MorvaneSeat}, WithPowers(11)).Trail({"Mine", "Outpost", "Ford"});
    Resolve({Misdirect}, {MorvaneSeat}, TakePower(game, "Misdirect"), PickSpaces{MorvaneSeat, {1}},
            MorvaneMoveByRoad{MorvaneSeat, game.Node("Mine"), game.Node("Castle"), std::nullopt, false});
    EXPECT_EQ(game.Morvane().Location(), "Castle");
}

TEST_F(PowerEffects, MisdirectNeedsExactlyOneOfTheOfferedSpaces)
{
    const LogCapture errors;
    // No pick and two picks fail on their number. The pick of 0 fails on its value, since that is
    // Mine, where Morvane is now, and not an offered space.
    for (const std::vector<int>& picks : {std::vector<int>{}, {0}, {1, 2}})
    {
        Scenario& game = Start(WithPowers()).Trail({"Mine", "Outpost", "Ford"});
        EXPECT_THROW(Resolve({Misdirect}, {MorvaneSeat}, TakePower(game, "Misdirect"), PickSpaces{MorvaneSeat, picks}),
                     CorruptLogError);
    }
}

// TakePower removed the card beforehand, so finding it in the deck shows that the effect returned
// it.
TEST_F(PowerEffects, AMisdirectWithNothingToReplaceIsNotLost)
{
    Scenario& game = Start(WithPowers());
    const PowerCardRef misdirect = TakePower(game, "Misdirect");
    Resolve({Misdirect}, {MorvaneSeat}, misdirect);

    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_TRUE(game.State().LocationCards.Deck.Contains(misdirect));
}

// The power laid last is space 1, giving Hide, Feed, Mine, Outpost. Revealing 1 or 3 turns up both
// Hide and Mine, because Feed between them is passed over; revealing 4 affects Outpost alone. With
// Misdirect in between, the link is broken and Hide is turned up by itself.
TEST_F(PowerEffects, HideAndThePlaceItCoversGiveEachOtherAway)
{
    // The power that lies between them, the space that is revealed, and what lies face up afterwards.
    const std::tuple<const char*, int, std::vector<std::string>> cases[] = {{"Feed", 1, {"Hide", "Mine"}},
                                                                            {"Feed", 3, {"Hide", "Mine"}},
                                                                            {"Feed", 4, {"Outpost"}},
                                                                            {"Misdirect", 1, {"Hide"}}};
    for (const auto& [between, revealed, faceUp] : cases)
    {
        Start(WithPowers()).Trail({"Mine", "Outpost"});
        LayPower(between);
        LayPower("Hide");
        PlayEvent(0, {RevealSpace(revealed)});
        EXPECT_EQ(FaceUpTrail(), faceUp) << between << revealed;
    }
}

// Space 2 is Mine, directly behind Wolf Form. Revealing it turns up Wolf Form as well, because the
// Hide it carries is tied to that place.
TEST_F(PowerEffects, WolfFormPassesOnTheEffectsOfTheHideItCarries)
{
    Start(WithPowers());
    LayPower("Wolf Form", "Hide");
    PlayEvent(0, {RevealSpace(2)});
    EXPECT_THAT(FaceUpTrail(), ElementsAre("Wolf Form", "Mine"));
}

// Space 1 is Mine, where Morvane stands, so Hide laid after its reveal comes down face up.
// Revealing space 2, Outpost, says nothing about his present place, and Hide stays face down.
TEST_F(PowerEffects, HideIsLaidFaceUpWhereHeIsAlreadyKnownToBe)
{
    for (const int revealed : {1, 2})
    {
        Scenario& game = Start(WithPowers()).Trail({"Mine", "Outpost"});
        PlayEvent(0, {RevealSpace(revealed)});
        game.Play(MorvaneUsePowerCardAction{MorvaneSeat, game.Card("Hide").ID, std::nullopt});
        EXPECT_EQ(game.Card("Hide").GetCard(game.State()).Revealed, revealed == 1);
    }
}
}
}
