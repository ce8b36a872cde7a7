/*
 * Checks events that draw from, search or sort the card piles, and those that empty hands. Most
 * tests first lay out the event deck and discard pile exactly, because the results depend on the
 * order of the cards. They then play one or more effects and compare piles, hands, shown cards and
 * messages. Cases with nothing to take must pass without a question or a log entry.
 */
#include "effects/effect_scenario.h"

namespace Crovask::Tests
{
namespace
{
using PileEvents = EffectTest;

/// Leaves exactly these cards in the event deck, from the top, and those in its discard pile, from the front.
void StackEvents(Scenario& game, const std::vector<std::string>& deck, const std::vector<std::string>& discards = {})
{
    game.Arrange([](GameState& state) { state.EventCards.Deck.Cards.clear(); });
    // The pile is chosen by a pointer to member, so the deck and the discard pile are filled by
    // the same code. Names are added to the back, which makes the first name the top of the deck
    // or the front of the discards.
    const auto make = [&](const std::vector<std::string>& names,
                          Deck<EventCardRef> CardCollection<EventCardRef>::* pile) {
        for (const std::string& name : names)
        {
            // A new card is created from the data of an existing one, so a name may be repeated,
            // as with five Omens, and the lookup still works after the deck has been cleared.
            // Compare such copies by reference or ID, since their names are equal.
            const EventCardData* data = &game.Card(name).To<EventCardRef>().Data(game.State());
            game.Arrange(
                [=](GameState& state) { (state.EventCards.*pile).AddToBack(state.EventCards.CreateCard(*data)); });
        }
    };
    make(deck, &EventCardCollection::Deck);
    make(discards, &EventCardCollection::Discard);
}

// Bertram goes through the first six cards; Talisman, the seventh, turns up nowhere. The hunter
// cards Keepsake and Inquiry are shown and discarded, and Henchman comes into play as an ally.
// Night Feast and Squall join four Omens, making six cards, so a single discard of two brings the
// hand back to four.
TEST_P(EffectAsks, MorvaneAboutEachCardBertramBringsAndOnceAboutHisHandLimit)
{
    Scenario& game = StartAsking({MorvaneSeat});
    const int first = game.Morvane().Give("Omen");
    const int second = game.Morvane().Give("Omen");
    game.Morvane().Holds("Omen").Holds("Omen");
    StackEvents(game, {"Keepsake", "Whispers", "Henchman", "Night Feast", "Inquiry", "Squall", "Talisman"});
    // The ID is read before playing, while Henchman is still third in the deck.
    const int henchman = game.State().EventCards.Deck.Cards[2].ID;

    PlayEvent(MorvaneSeat, {Effect("BertramAshcombeEventEffect")},
              InvokeEventCardAction{MorvaneSeat, henchman, EventPlayTriggers::ImmediatelyOptional},
              DiscardEventCardAction{MorvaneSeat, {first, second}});

    EXPECT_EQ(game.State().Influence, 1);
    EXPECT_TRUE(game.State().MorvaneAllyInPlay());
    EXPECT_THAT(Names(game.Morvane()->Hand().EventCards), ElementsAre("Omen", "Omen", "Night Feast", "Squall"));
    EXPECT_THAT(Names(game.State().EventCards.Discard), ElementsAre("Inquiry", "Keepsake", "Omen", "Omen", "Whispers"));
    EXPECT_THAT(Names(View.Shown), ElementsAre("Keepsake", "Inquiry"));
}

// Bertram is still in the hand while his own effect draws past the limit. The computer must not
// pick him for the discard, or he would reach the pile twice: once by that choice and once for
// having been played.
TEST_F(PileEvents, TheComputerKeepsHoldOfTheCardItIsPlaying)
{
    Scenario& game = Start({.Computer = {MorvaneSeat}});
    const int bertram = game.Morvane().Give("Bertram Ashcombe");
    StackEvents(game, {"Omen", "Omen", "Omen", "Omen", "Omen"});

    game.Play(InvokeEventCardAction{MorvaneSeat, bertram, EventPlayTriggers::MorvaneEnd});

    EXPECT_THAT(game.Logged<DiscardEventCardAction>().at(0)->CardIds, testing::Not(testing::Contains(bertram)));
    EXPECT_THAT(Names(game.State().EventCards.Discard), testing::Contains("Bertram Ashcombe").Times(1));
}

// Six cards are taken from the bottom upwards: Blessing, Squall, Guide, Inquiry, Omen, Keepsake.
// Morvane's two are discarded, and the four hunter cards go back under Talisman in the order they
// were found.
TEST_F(PileEvents, MysticResearchSortsTheBottomOfTheDeck)
{
    Scenario& game = Start();
    StackEvents(game, {"Talisman", "Keepsake", "Omen", "Inquiry", "Guide", "Squall", "Blessing"});
    PlayEvent(0, {Effect("MysticResearchEventEffect")});

    EXPECT_THAT(Names(game.State().EventCards.Deck),
                ElementsAre("Talisman", "Blessing", "Guide", "Inquiry", "Keepsake"));
    EXPECT_THAT(Names(game.State().EventCards.Discard), ElementsAre("Omen", "Squall"));
    EXPECT_THAT(View.Said, ElementsAre("ui_mystic_research_morvane 2", "ui_mystic_research_hunter 4"));
}

// Only three cards exist, fewer than the search wants. After Keepsake the deck is empty, so the
// discards are shuffled in, and the search ends once those two are used too. Cards already found
// must not be counted again: 1 and 2 add up to three.
TEST_F(PileEvents, ASearchReshufflesWhenTheDeckRunsOutAndStopsWhenEverythingHas)
{
    Scenario& game = Start();
    StackEvents(game, {"Keepsake"}, {"Omen", "Inquiry"});
    PlayEvent(0, {Effect("MysticResearchEventEffect")});

    EXPECT_THAT(Names(game.State().EventCards.Deck), ElementsAre("Keepsake", "Inquiry"));
    EXPECT_THAT(View.Said, ElementsAre("ui_mystic_research_morvane 1", "ui_mystic_research_hunter 2"));
}

// The first draw takes Keepsake. The second finds Omen, a card of the other side, which stays on
// the deck and gives a message instead.
TEST_F(PileEvents, TheTopEventIsDrawnOnlyIfItIsOfTheNamedSide)
{
    const std::string drawHunterCard = Effect("DrawEventOnDeckCardEventEffect", R"("Condition": "HunterCard")");
    Scenario& game = Start();
    StackEvents(game, {"Keepsake", "Omen"});
    PlayEvent(0, {drawHunterCard, drawHunterCard});

    EXPECT_THAT(Names(game.Hunter(0)->Hand().EventCards), ElementsAre("Keepsake"));
    EXPECT_THAT(Names(game.State().EventCards.Deck), ElementsAre("Omen"));
    EXPECT_THAT(View.Said, ElementsAre("ui_draw_on_deck_fail_msg draw_on_deck_type_HunterCard"));
}

// Either item may end up kept, so the test checks the relation between them: one is held, the
// other is discarded, and nothing remains in the peeked cards.
TEST_P(EffectAsks, WhichPeekedItemToKeep)
{
    Scenario& game = StartAsking({0});
    game.PutOnTopOfDeck("Pistol");
    const int sabre = game.PutOnTopOfDeck("Sabre");

    PlayEvent(0, {Effect("PeekItemCardDeckEventEffect", R"("CardsToPeek": 2)")},
              KeepPeekedItemCardAction{0, sabre, true, false});

    const bool keptSabre = game.Hunter(0).Has("Sabre");
    EXPECT_NE(game.Hunter(0).Has("Pistol"), keptSabre);
    EXPECT_THAT(Names(game.State().ItemCards.Discard), ElementsAre(keptSabre ? "Pistol" : "Sabre"));
    EXPECT_THAT(game.Hunter(0)->PeekedCards, IsEmpty());
}

// Two Guides lie in the pile, but the front one is face down and does not qualify. Henchman is an
// ally of the other side and Keepsake no ally, so the last card is the one that returns. It is
// compared by reference, because the name alone could not tell the Guides apart.
TEST_P(EffectAsks, WhichFaceUpHunterAllyReturns)
{
    Scenario& game = StartAsking({0});
    StackEvents(game, {}, {"Guide", "Henchman", "Keepsake", "Guide"});
    game.Arrange([](GameState& state) {
        for (const EventCardRef card : state.EventCards.Discard)
            card.GetCard(state).Revealed = card != state.EventCards.Discard.Cards.front();
    });
    const EventCardRef guide = game.State().EventCards.Discard.Cards.back();

    PlayEvent(0, {Effect("SurprisingReturnEventEffect")}, KeepPeekedEventCardAction{0, guide.ID, false, false});

    EXPECT_EQ(game.State().HunterAlly, guide);
    EXPECT_THAT(Names(game.State().EventCards.Discard), ElementsAre("Guide", "Henchman", "Keepsake"));
}

// Each effect has its source emptied: no events in deck or discards, no items in the deck, and no
// Pistol in hand. The log size is taken after this setup, so any entry counts against the effects.
TEST_F(PileEvents, NothingIsAskedOrLoggedWhenThereIsNothingToTake)
{
    Scenario& game = Start();
    StackEvents(game, {});
    game.Arrange([](GameState& state) { state.ItemCards.Deck.Cards.clear(); });
    const int logSize = LogSize();

    PlayEvent(0, {Effect("DrawEventOnDeckCardEventEffect"), Effect("BertramAshcombeEventEffect"),
                  Effect("SurprisingReturnEventEffect"), Effect("PeekItemCardDeckEventEffect", R"("CardsToPeek": 2)"),
                  Effect("DiscardSpecificItemCardEventEffect", R"("ItemToDiscard": "Pistol")")});

    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_EQ(LogSize(), logSize);
}

// Morvane has one card although two are asked for, so giving up that one is enough. His hand is
// filled up to five again afterwards.
TEST_P(EffectAsks, AHunterWhichOfMorvanesEncountersGo)
{
    Scenario& game = StartAsking({0});
    game.Morvane().EmptyHanded();
    const int only = game.Morvane().Give("Wolves");

    PlayEvent(0, {Effect("DiscardEncounterCardEventEffect", R"("Amount": 2)")},
              DiscardEncounterCardsAction{0, true, {only}});

    EXPECT_THAT(Names(game.State().EncounterCards.Discard), ElementsAre("Wolves"));
    EXPECT_EQ(game.Morvane()->MorvaneHand().EncounterCards.size(), 5U);
}

// The drawing depends on the discard: 5 - 1 + 3 = 7 cards with it, and the unchanged 5 when
// NullCardID declines it. The hand is held by reference, so its size is read anew after the event.
TEST_F(PileEvents, MorvaneDrawsBeyondAFullHandOnlyAfterADiscard)
{
    for (const bool discards : {true, false})
    {
        Scenario& game = Start();
        const auto& hand = game.Morvane()->MorvaneHand().EncounterCards;
        PlayEvent(MorvaneSeat,
                  {Effect("DiscardThenDrawEncounterCardEventEffect", R"("AmountToDraw": 3, "Optional": true)")},
                  DiscardEncounterCardsAction{MorvaneSeat, false, {discards ? hand.at(0).ID : NullCardID}});
        EXPECT_EQ(hand.size(), discards ? 7U : 5U);
    }
}

// There is no choice to make between two cards of the same name: the first Pistol goes and the
// second stays. No answer is passed, but the discard must still be logged, with the ID of the card
// that went.
TEST_P(EffectAsks, NobodyButLogsTheLossOfANamedItem)
{
    Scenario& game = StartAsking({0});
    const int first = game.Hunter(0).Holds("Trinket").Give("Pistol");
    game.Hunter(0).Holds("Pistol");

    PlayEvent(0, {Effect("DiscardSpecificItemCardEventEffect", R"("ItemToDiscard": "Pistol")")});

    EXPECT_THAT(game.Logged<DiscardItemCardAction>().at(0)->CardIds, ElementsAre(first));
    EXPECT_THAT(Names(game.Hunter(0)->Hand().ItemCards), ElementsAre("Trinket", "Pistol"));
}

// The encounter card is shown before the event, whatever order they were received in. Equal hashes
// before and after show that looking at the hand leaves no trace in the state, such as a card
// turned face up.
TEST_F(PileEvents, MorvanesHandIsShownWithoutTurningOver)
{
    Scenario& game = Start();
    game.Morvane().EmptyHanded().Holds("Omen").Holds("Wolves");
    const auto before = game.State().GetHash();
    PlayEvent(0, {Effect("RevealMorvaneHandEventEffect")});

    EXPECT_THAT(Names(View.Shown), ElementsAre("Wolves", "Omen"));
    EXPECT_EQ(game.State().GetHash(), before);
}
}
}
