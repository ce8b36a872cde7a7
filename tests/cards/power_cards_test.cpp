/*
 * Checks when Morvane's power cards may be used and what happens to a card that stands for a
 * location. The tests lay out a trail, move Morvane or place tokens, and then ask the same
 * question again, so that one change of the board flips the answer. The helpers look cards up by
 * name in the scenario's current state, so the board has to be arranged before they are called.
 */
#include "cards/card_fixtures.h"
#include "cards/conditions/power_card_restrictions.h"

namespace Crovask::Tests
{
namespace
{
bool CanUse(Scenario& game, std::string_view power)
{
    return game.Card(power).To<PowerCardRef>().IsUsable(*game.Morvane(), game.State());
}

// The card has to lie on the trail already, since the hideout found for it is dereferenced without
// a check.
bool IsMisdirectable(Scenario& game, std::string_view card)
{
    return MisdirectRestriction::IsMisdirectable(*game.State().TryGetHideout(game.Card(card).ID), game.State());
}

// Lays the location on the trail and also sets his node, because a restriction may look at either
// one.
void MoveMorvane(Scenario& game, std::string_view location)
{
    LayOnTrail(game, location);
    game.Arrange(
        [node = game.Node(location)](GameState& state) { state.MorvanePlayer().SetNode(&state.RequireNode(node)); });
}

// Wolf Form alone cannot be revealed; tied to the Mill it can, until both are face up. Reset also
// turns the Mill face down and drops the tie, which the hash shows as NullCardID.
TEST(PowerCard, ADeferredCardCanBeRevealedOnlyWhileItStandsForALocation)
{
    Scenario game(WithPowerCards());
    GameState& state = game.State();
    PowerCard& wolf = *game.Card("Wolf Form").To<PowerCardRef>().GetPowerCard(state);
    const auto mill = game.Card("Mill").To<LocationCardRef>();
    EXPECT_FALSE(wolf.Revealable());

    wolf.AssociatedLocation = mill;
    EXPECT_TRUE(wolf.Revealable());
    wolf.Reveal();
    mill.GetCard(state).Reveal();
    EXPECT_FALSE(wolf.Revealable());
    EXPECT_EQ(HashOf(wolf), HashOfValues({wolf.ID, true, mill.ID}));

    wolf.Reset(state);
    EXPECT_FALSE(mill.GetCard(state).Revealed);
    EXPECT_EQ(HashOf(wolf), HashOfValues({wolf.ID, false, NullCardID}));
}

TEST(PowerCard, NeedsAllItsRestrictionsToAllowIt)
{
    Scenario game(WithPowerCards());
    game.Morvane().StartsAt("Mine");
    EXPECT_TRUE(CanUse(game, "Hide"));
    EXPECT_FALSE(CanUse(game, "Feed"));

    // Hide and Feed swap answers after the wound and the token, and at sea Feed is refused
    // although he is still wounded.
    game.Morvane().Wounded(1);
    game.PlaceToken(TokenType::HeavenlyHost, "Mine", 0);
    EXPECT_FALSE(CanUse(game, "Hide"));
    EXPECT_TRUE(CanUse(game, "Feed"));

    game.Morvane().StartsAt("East Sea");
    EXPECT_FALSE(CanUse(game, "Feed"));
}

// Gorge is refused until he moves on to Bridge, and with it the Misdirect card becomes usable. The
// power card, Castle and the sea are refused too.
TEST(Misdirect, ReplacesOnlyACityThatMorvaneHasLeft)
{
    Scenario game(WithPowerCards());
    game.Trail({"Gorge", "Castle", "East Sea"});
    LayOnTrail(game, "Feed");
    for (const char* card : {"Feed", "Gorge", "Castle", "East Sea"})
        EXPECT_FALSE(IsMisdirectable(game, card)) << card;
    EXPECT_FALSE(CanUse(game, "Misdirect"));

    MoveMorvane(game, "Bridge");
    EXPECT_TRUE(IsMisdirectable(game, "Gorge"));
    EXPECT_TRUE(CanUse(game, "Misdirect"));
}

// Feed alone leaves Gorge open to Misdirect, as the test above shows, so here Hide is what closes
// it, even with Feed laid between them.
TEST(Misdirect, CannotTouchACityWhereHeHid)
{
    Scenario game(WithPowerCards());
    game.Trail({"Gorge", "Outpost"});
    LayOnTrail(game, "Feed");
    LayOnTrail(game, "Hide");
    MoveMorvane(game, "Bridge");
    EXPECT_FALSE(IsMisdirectable(game, "Gorge"));
    EXPECT_TRUE(IsMisdirectable(game, "Outpost"));
}

TEST(Misdirect, NeedsAnotherPowerToFollowItWhenEveryWayOutIsClosed)
{
    for (const bool hasDarkCall : {false, true})
    {
        // Just two powers are enabled, so no third one can offer a way out. With Outpost
        // consecrated, Dark Call keeps Misdirect usable and Feed does not.
        Scenario game(WithPowerCards(PowerCardFlags::Misdirect |
                                     (hasDarkCall ? PowerCardFlags::DarkCall : PowerCardFlags::Feed)));
        game.Trail({"Mine", "Castle", "Gorge"});
        EXPECT_TRUE(CanUse(game, "Misdirect"));
        game.PlaceToken(TokenType::Consecrated, "Outpost", 0);
        EXPECT_EQ(CanUse(game, "Misdirect"), hasDarkCall);
    }
}

TEST(WolfForm, NeedsACityOffTheTrailWithinTwoOpenRoadsOrAPortAtHand)
{
    Scenario game(WithPowerCards());
    game.Trail({"Castle", "Mine", "Gorge", "Outpost"});
    EXPECT_TRUE(CanUse(game, "Wolf Form"));
    // A token on Bridge takes away the last city that Wolf Form could reach from Castle.
    game.PlaceToken(TokenType::Consecrated, "Bridge", 0);
    EXPECT_FALSE(CanUse(game, "Wolf Form"));

    game.Trail({"East Sea"});
    EXPECT_TRUE(CanUse(game, "Wolf Form"));
    // With Quay on the trail as well, the port can no longer serve as the destination.
    game.Trail({"East Sea", "Quay"});
    EXPECT_FALSE(CanUse(game, "Wolf Form"));
}
}
}
