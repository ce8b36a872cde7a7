/*
 * The tests play single turns of the hunters, from supplying to recovering from a delay, and check
 * what each one gives, what it asks and whether it uses up the action. Decks are stacked first, so
 * the cards drawn are known: by day an event comes from the top of its deck, by night from the
 * bottom. A question that a turn raises is answered either by the next action in the same Play or
 * afterwards through Answer. PlayerFinishedActions then tells whether the hunter can still act,
 * which is how the cost of a turn is measured.
 */
#include "actions/stories.h"

namespace Crovask::Tests
{
namespace
{
SupplyAction Supply(Scenario& game, int seat)
{
    // The place is read when the action is built, so the hunter has to be put where he is to
    // supply before this is called.
    return {seat, NodeOf(game, seat)};
}

Names ItemsOf(Scenario& game, int seat)
{
    return NamesOf(game, game.State().PlayerAt(seat).Hand().ItemCards);
}

Names EventsOf(Scenario& game, int seat)
{
    // Looks the player up by seat among all players, not only the hunters, so it also serves for
    // Morvane's hand.
    return NamesOf(game, game.State().PlayerAt(seat).Hand().EventCards);
}

TEST(Supply, GivesItemsInLargeCitiesAndHospitalsAndAnEventOutOfHospital)
{
    struct Case
    {
        const char* Place;
        bool InHospital;
        std::size_t Items, Events;
    };
    // The large city gives two items and an event, the Cove only an event, and the hospital one
    // item and no event, although an event lies ready on the deck.
    for (const Case& expected : {Case{"Junction", false, 2, 1}, Case{"Cove", false, 0, 1}, Case{"Spa", true, 1, 0}})
    {
        SCOPED_TRACE(expected.Place);
        Scenario game;
        game.Hunter(2).StartsAt(expected.Place);
        game.Arrange([=](GameState& state) { state.HunterAt(2).InHospital = expected.InHospital; });
        game.PutOnTopOfDeck("Keepsake");

        game.Play(Supply(game, 2));

        EXPECT_EQ(ItemsOf(game, 2).size(), expected.Items);
        EXPECT_EQ(EventsOf(game, 2).size(), expected.Events);
        EXPECT_TRUE(game.State().PlayerFinishedActions(2));
    }
}

TEST(Supply, MorvanesCardIsLostToHimByDayAndHisByNight)
{
    Scenario game;
    // By day the card comes from the top. It is one of Morvane's, so it goes to the discards and
    // has no effect: his influence stays at 0.
    game.PutOnTopOfDeck("Whispers");
    game.Play(Supply(game, 0));
    EXPECT_THAT(NamesOf(game, game.State().EventCards.Discard), ElementsAre("Whispers"));
    EXPECT_EQ(game.State().Influence, 0);

    // The new phase also gives hunter 0 a fresh action, so he can supply a second time.
    game.AdvanceTo(TimePhase::Night);
    game.PutAtBottomOfDeck("Omen");
    game.Play(Supply(game, 0));
    // Placed only after the Omen has been drawn. Put there earlier it would lie beneath the Omen
    // and be drawn first.
    game.PutAtBottomOfDeck("Whispers");
    game.Play(Supply(game, 1));
    // The Omen is kept in Morvane's hand, while Whispers takes effect as it is drawn: it raises
    // his influence from 0 to 1 and is not in his hand.
    EXPECT_THAT(EventsOf(game, MorvaneSeat), ElementsAre("Omen"));
    EXPECT_EQ(game.State().Influence, 1);
}

TEST(Supply, OffersACardThatMayBePlayedAtOnce)
{
    for (const bool plays : {false, true})
    {
        Scenario game({.Phase = TimePhase::Night});
        const int henchman = game.PutAtBottomOfDeck("Henchman");

        // An invocation with NullCardID is how a player declines. The question has to be answered
        // either way before the supply can end.
        game.Play(Supply(game, 0), InvokeEventCardAction(MorvaneSeat, plays ? henchman : NullCardID,
                                                         EventPlayTriggers::ImmediatelyOptional));

        EXPECT_EQ(game.State().MorvaneAllyInPlay(), plays);
        EXPECT_EQ(game.Morvane().Has("Henchman"), !plays);
        // Played or kept, the card does not pass through the discards: it is either an ally in
        // play or in Morvane's hand.
        EXPECT_TRUE(game.State().EventCards.Discard.IsEmpty());
    }
}

TEST(Supply, OverTheLimitsDiscardsItemsAndThenEvents)
{
    Scenario game;
    // Three items and three events are held, and the supply adds one of each, which makes four.
    // One discard of each kind brings both back to three.
    const int dogs = game.Hunter(0).Holds("Trinket").Holds("Trinket").Give("Dogs");
    const int inquiry = game.Hunter(0).Holds("Keepsake").Holds("Keepsake").Give("Inquiry");
    game.PutOnTopOfDeck("Pistol");
    game.PutOnTopOfDeck("Talisman");

    // The items are settled before the events, so the two answers cannot change places.
    game.Play(Supply(game, 0), DiscardItemCardAction(0, {dogs}), DiscardEventCardAction(0, {inquiry}));

    EXPECT_THAT(ItemsOf(game, 0), ElementsAre("Trinket", "Trinket", "Pistol"));
    EXPECT_THAT(EventsOf(game, 0), ElementsAre("Keepsake", "Keepsake", "Talisman"));
}

TEST(Supply, AFreeEventMayBePlayedInPlaceOfADiscard)
{
    for (const bool plays : {false, true})
    {
        Scenario game;
        // Three events are held and the supply brings a fourth. Playing Second Wind takes it out
        // of the hand, which makes a discard needless.
        const int wind = game.Hunter(0).Holds("Keepsake").Holds("Keepsake").Give("Second Wind");
        game.PutOnTopOfDeck("Keepsake");

        game.Play(Supply(game, 0), InvokeEventCardsAction(0, {plays ? wind : NullCardID}, EventPlayTriggers::Day));

        // After the card is played nobody is asked anything more. After it is declined the same
        // hunter is asked again, this time for the discard.
        EXPECT_EQ(game.AskedSeat(), plays ? NoSeat : 0);
        if (!plays)
            game.Answer(DiscardEventCardAction(0, {wind}));
        EXPECT_EQ(game.Hunter(0)->FatalDamagePrevented, plays);
    }
}

TEST(Supply, TheComputerDiscardsDownToItsLimit)
{
    Scenario game({.Phase = TimePhase::Night, .Computer = {MorvaneSeat}});
    // Five cards and the one drawn make six, so the computer has to part with two to come down to
    // four.
    game.Morvane().Holds("Omen").Holds("Omen").Holds("Omen").Holds("Omen").Holds("Fury");
    game.PutAtBottomOfDeck("Omen");

    game.Play(Supply(game, 0));

    EXPECT_EQ(EventsOf(game, MorvaneSeat).size(), 4U);
}

TEST(Supply, ReshufflesTheDiscardsAndThenGoesWithout)
{
    Scenario game;
    game.Arrange([](GameState& state) {
        // One item is moved to the discards before the deck is cleared, as there would be nothing
        // left to take afterwards. It is the only item that a reshuffle can bring back.
        state.ItemCards.DiscardToFront(*state.ItemCards.Deck.Take());
        state.ItemCards.Deck.Cards.clear();
        state.EventCards.Deck.Cards.clear();
    });

    game.Play(Supply(game, 2));

    // The one discarded item is reshuffled and drawn. The events have no discards to fall back on,
    // so none is drawn, and the turn still ends normally.
    EXPECT_EQ(ItemsOf(game, 2).size(), 1U);
    EXPECT_THAT(EventsOf(game, 2), IsEmpty());
    EXPECT_TRUE(game.State().PlayerFinishedActions(2));
}

TEST(Rest, HealsAtTheBestRateInTheCompanyUpToStartingHealth)
{
    struct Case
    {
        int Rester;
        const char* Place;
        int Wounds, Healed;
    };
    // Hunter 1, in the Market, is the healer; hunter 0 is in the Port.
    for (const Case& rest : {Case{0, "Port", 5, 1}, Case{0, "Market", 5, 2}, Case{1, "Port", 5, 2},
                             Case{1, "Market", 1, 1}, Case{0, "Port", 0, 0}})
    {
        Scenario game;
        // The calls run from left to right, so the health is read after the wounds are dealt, and
        // the difference below is the healing alone.
        const int before = game.Hunter(rest.Rester).StartsAt(rest.Place).Wounded(rest.Wounds).Health();

        game.Play(RestAction(rest.Rester, game.Node(rest.Place)));

        EXPECT_EQ(game.Hunter(rest.Rester).Health() - before, rest.Healed) << rest.Rester << " in " << rest.Place;
        EXPECT_TRUE(game.State().PlayerFinishedActions(rest.Rester));
    }
}

TEST(ReserveRailTicket, DiscardsBeforeADrawThatWouldExceedTheLimit)
{
    Scenario game;
    const int old = game.Hunter(0).Give("1-0");
    // A reference to the live hand, so it shows the state after each step without being fetched
    // again.
    const auto& tickets = game.Hunter(0)->HunterHand().RailTickets;

    // The first draw makes two tickets, which is allowed. The second would make three, so the turn
    // stops there and waits for a discard.
    game.Play(ReserveRailTicketAction(0));
    ASSERT_EQ(tickets.size(), 2U);
    // The id is copied now, because the discard moves this ticket from the second place to the
    // first.
    const int firstDrawn = tickets[1].ID;
    game.Answer(DiscardRailTicketAction(0, {old}));

    EXPECT_THAT(CardIdsOf(tickets), ElementsAre(firstDrawn, testing::_));
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}

TEST(ReserveRailTicket, DrawsNothingWhenEveryTicketIsHeld)
{
    Scenario game;
    // An empty deck stands for all tickets being in hands. The reservation must then end without a
    // draw and without an error.
    game.Arrange([](GameState& state) { state.RailTickets.Deck.Cards.clear(); });
    game.Play(ReserveRailTicketAction(1));
    EXPECT_THAT(game.Hunter(1)->HunterHand().RailTickets, IsEmpty());
}

TEST(PsychicBond, TellsWhetherMorvaneIsInTheRegion)
{
    // The West Sea does not count as part of the region West, in spite of its name.
    for (const auto& [place, isThere] : {std::pair{"Cove", true}, {"Mine", false}, {"West Sea", false}})
    {
        Scenario game;
        game.Morvane().StartsAt(place);

        game.Play(PsychicBond(3));

        const GameState& state = game.State();
        EXPECT_EQ(state.PsychicBondResult, isThere) << place;
        // The region asked about is recorded whether or not Morvane is there, so it is the same in
        // all three cases.
        EXPECT_EQ(state.Pathfinding.GetRegionForRegionIndex(state.PsychicBondRegionIndex).Name, "West");
        EXPECT_EQ(state.PsychicBondTurnCount, 1);
        EXPECT_TRUE(state.PlayerFinishedActions(3));
    }
}

TEST(RenewedVigor, APassUsesBothActionsAndRecoveringOnlyOne)
{
    // Saves of version 27 let a defeated hunter's pass use one action, from 28 on it uses both.
    // Older games must keep their rule, or they would replay differently.
    for (const int version : {27, 28})
    {
        Scenario game({.SaveVersion = version});
        BringIntoPlay(game, "Renewed Vigor");

        // With two actions each, hunter 0 spends both on a pass, while hunter 2 spends one on
        // recovering and has one left.
        game.Play(PassAction(0)).Play(DefeatedPassAction(1)).Play(BecomeUndelayedAction(2));

        EXPECT_TRUE(game.State().PlayerFinishedActions(0));
        EXPECT_EQ(game.State().PlayerFinishedActions(1), version >= 28);
        EXPECT_FALSE(game.State().PlayerFinishedActions(2));
    }
}

TEST(Delay, CostsNoActionUntilTheHunterRecovers)
{
    Scenario game;
    game.Play(BecomeDelayedAction(0));
    EXPECT_TRUE(game.Hunter(0)->IsDelayed());
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));

    game.Play(BecomeUndelayedAction(0));
    EXPECT_FALSE(game.Hunter(0)->IsDelayed());
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}
}
}
