/*
 * Checks how a fight takes in replies: a cancellation, hunters who join late and Morvane's choice
 * of card. The actions are played straight into a new scenario, with no encounter set up first.
 */
#include "actions/stories.h"
#include "state/sequences.h"

namespace Crovask::Tests
{
namespace
{
TEST(CombatReplies, ANoDoesNotUndoACancellation)
{
    Scenario game;
    game.Play(CancelCombatAction(MorvaneSeat, true)).Play(CancelCombatAction(MorvaneSeat, false));
    EXPECT_TRUE(game.State().CombatState.CombatCancelled);
}

TEST(CombatReplies, AHunterWhoJoinsIsDelayedAndSinceVersion29TakesHisSeatsPlace)
{
    for (const auto& [version, order] : {std::pair{28, Seats{2, 1}}, {29, Seats{1, 2}}})
    {
        Scenario game({.SaveVersion = version});

        // NoSeat adds nobody. Seat 2 joins before seat 1, so version 28 lists them as 2, 1 in
        // order of joining, while version 29 lists them by seat as 1, 2.
        for (const int seat : {2, NoSeat, 1})
            game.Play(BecomeDelayedJoinCombatAction(seat));

        EXPECT_EQ(Select(game.State().CombatState.PlayersInCombat, &Player::Seat), order);
        EXPECT_TRUE(game.Hunter(1)->IsDelayed());
    }
}

TEST(CombatReplies, MorvaneCanChooseOnlyACardInHisHand)
{
    Scenario game;
    const int claws = game.Card("Claws").ID;
    // Takes Claws out of the deck, which is what lets the next action choose it.
    game.Play(PlottingSelectCardAction(MorvaneSeat, claws));
    EXPECT_FALSE(game.State().MorvaneCombatCards.Deck.Contains(MorvaneCombatCardRef(claws)));

    game.Play(MorvaneSelectCombatOptionsAction(MorvaneSeat, 1, claws));
    EXPECT_EQ(game.State().CombatState.MorvaneChosenCombatCard, MorvaneCombatCardRef(claws));
    EXPECT_EQ(game.State().CombatState.EngagedHunter, &*game.Hunter(1));

    // Fangs was not picked beforehand, so it is refused for the same hunter against whom Claws was
    // accepted.
    const MorvaneSelectCombatOptionsAction cheat(MorvaneSeat, 1, game.Card("Fangs").ID);
    EXPECT_THAT([&] { game.Play(cheat); }, FailsWith("is not in Morvane's combat hand"));
}
}
}
