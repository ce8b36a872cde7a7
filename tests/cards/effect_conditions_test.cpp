/*
 * Checks effect conditions through IsMet, which resolves each one with a marked true and false
 * branch and reports the branch that ran. The first tests change the state and ask again; the
 * decision tests also pass in the actions with which the hunters answer. Calls that share a
 * Scenario build on each other, so what an earlier one did to a card or a hunter still holds in
 * the next.
 */
#include "actions/cards/discard_actions.h"
#include "actions/cards/reveal_actions.h"
#include "actions/turn/delay_actions.h"
#include "cards/card_fixtures.h"

namespace Crovask::Tests
{
namespace
{
// An answer to a request to show a card. Without an item it carries NullCardID, which shows
// nothing.
RevealItemCardsAction Shows(int seat, int item = NullCardID)
{
    return {seat, MorvaneSeat, {item}};
}

TEST(EffectConditions, ReadTheGame)
{
    constexpr std::string_view anyStanding = R"({"$type": "AnyTargetsNotDefeatedConditionParam"})";
    constexpr std::string_view unseen = R"({"$type": "MorvaneNotRevealedConditionParams"})";
    constexpr std::string_view choseAHunter = R"({"$type": "MorvaneChoseAHunterToResolveEffectAgainstConditionParam"})";
    Scenario game({.SaveVersion = 21});
    game.Hunter(2).WithHealth(0);
    EXPECT_TRUE(IsMet(game, anyStanding, {2, 1}));
    EXPECT_FALSE(IsMet(game, anyStanding, {2}));
    // The save version has to lie below the cutoff: 21 is below 22 but not below 21.
    EXPECT_TRUE(IsMet(game, R"({"$type": "RunDeprecatedEffectsConditionParams", "SaveVersionCutoff": 22})", {}));
    EXPECT_FALSE(IsMet(game, R"({"$type": "RunDeprecatedEffectsConditionParams", "SaveVersionCutoff": 21})", {}));
    EXPECT_FALSE(IsMet(game, R"({"$type": "SpecificPhaseConditionParam", "Phase": "Night"})", {}));

    EXPECT_TRUE(IsMet(game, unseen, {}));
    game.Morvane().StartsAt("Port");
    EXPECT_FALSE(IsMet(game, unseen, {}));

    // NoSeat is no hunter, so this list does not meet the condition until a real seat joins it.
    game.Arrange([](GameState& state) { state.EncounterState.ResolvedEffectAgainstHunters = {NoSeat}; });
    EXPECT_FALSE(IsMet(game, choseAHunter, {}));
    game.Arrange([](GameState& state) { state.EncounterState.ResolvedEffectAgainstHunters = {NoSeat, 0}; });
    EXPECT_TRUE(IsMet(game, choseAHunter, {}));
}

TEST(EffectConditions, VampiricInfluenceSeesTheMapAsTheWeakenedHunterDoes)
{
    constexpr std::string_view canBeMoved = R"({"$type": "VampiricInfluenceConditionParam"})";
    Scenario game;
    EXPECT_TRUE(IsMet(game, canBeMoved, {}));

    game.PlaceToken(TokenType::Fog, "Abbey");
    // The view of a human Morvane does this on his machine alone.
    game.State().BlockingManager.ApplyBlockersForPlayer(*game.Morvane());
    EXPECT_FALSE(IsMet(game, canBeMoved, {}));
}

TEST(DecisionConditions, ADelayIsAskedOfTheFirstTargetWhoMayDecline)
{
    constexpr std::string_view acceptsDelay = R"({"$type": "SingleHunterDelayConditionParam"})";
    Scenario game;
    // Seat 1 answers because it comes first in {1, 0}. NoSeat declines, and naming the seat
    // accepts.
    EXPECT_FALSE(IsMet(game, acceptsDelay, {1, 0}, BecomeDelayedAction(NoSeat)));
    EXPECT_TRUE(IsMet(game, acceptsDelay, {1, 0}, BecomeDelayedAction(1)));
    EXPECT_FALSE(game.Hunter(0)->IsDelayed());
}

TEST(DecisionConditions, ACardShownByOneHunterStaysInViewButNotOneShownByAParty)
{
    for (const char* type : {R"("HunterRevealSpecificCardsConditionParam", "CardsToReveal": ["Keepsake", "Sabre"])",
                             R"("HunterRevealTypeofCardConditionParam", "TypeOfCardsToUse": "Weapon")"})
    {
        SCOPED_TRACE(type);
        const std::string alone = fmt::format(R"({{"$type": {}}})", type);
        const std::string party = fmt::format(R"({{"$type": {}, "AllHunters": true}})", type);
        Scenario game;
        const int sabre = game.Hunter(1).Give("Sabre");
        // A reference into the game's own index, so the checks below see what each call did to the
        // card.
        const ItemCard& card = game.State().ItemCards.Index[sabre];

        EXPECT_FALSE(IsMet(game, party, {0, 1}, Shows(0), Shows(1)));
        // All three answer, and one Sabre among them is enough. It fits both types, as a listed
        // card and as a Weapon.
        EXPECT_TRUE(IsMet(game, party, {0, 1, 2}, Shows(0), Shows(1, sabre), Shows(2)));
        EXPECT_FALSE(card.TemporarilyRevealed);
        // Without AllHunters only the first target is asked, so one answer does for two targets.
        EXPECT_TRUE(IsMet(game, alone, {1, 0}, Shows(1, sabre)));
        EXPECT_TRUE(card.TemporarilyRevealed);
    }
}

TEST(DecisionConditions, InOldSavesACardAlreadyFaceUpCountsAsShown)
{
    for (const int version : {20, 21})
    {
        Scenario game({.SaveVersion = version});
        game.Arrange([dogs = game.Hunter(0).Give("Dogs")](GameState& state) { state.ItemCards.Index[dogs].Reveal(); });
        // The hunter shows nothing either time. Under version 20 the face-up Dogs count anyway;
        // under 21 they do not.
        EXPECT_EQ(IsMet(game, R"({"$type": "HunterRevealSpecificCardsConditionParam", "CardsToReveal": ["Dogs"]})", {0},
                        Shows(0)),
                  version == 20);
    }
}

TEST(DecisionConditions, AnItemCannotBeShownInPlaceOfTheEventWithItsNumber)
{
    Scenario game;
    // Keepsake is an event here, but Shows sends its number as that of an item. The mismatch has
    // to throw rather than pass as an answer.
    const int keepsake = game.Hunter(0).Give("Keepsake");
    EXPECT_THROW(IsMet(game, R"({"$type": "HunterRevealSpecificCardsConditionParam", "CardsToReveal": ["Keepsake"]})",
                       {0}, Shows(0, keepsake)),
                 CorruptLogError);
}

TEST(DecisionConditions, ADiscardCountsOnlyWhenACardLeavesTheHand)
{
    constexpr std::string_view pays =
        R"({"$type": "DiscardCardsConditionParam", "TypeOfCardsToUse": "Item",
            "AmountOfCardsToUse": 1, "Optional": true})";
    Scenario game;
    const int trinket = game.Hunter(0).Holds("Dogs").Give("Trinket");
    // Optional lets the hunter keep both items, and then nothing has been paid.
    EXPECT_FALSE(IsMet(game, pays, {0}, DiscardItemCardAction(0, {NullCardID})));
    EXPECT_TRUE(IsMet(game, pays, {0}, DiscardItemCardAction(0, {trinket})));
}
}
}
