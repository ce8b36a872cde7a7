/*
 * Checks the order and bookkeeping of card piles at three levels: a bare deck, a collection with
 * its deck, discards and removed cards, and the factory that deals whole collections from a data
 * file. Most tests lay out a small deck by ID, run one operation and compare the IDs from front to
 * back. Shuffles are compared with fixed orders, so a change in the order of the cards before a
 * shuffle, or in how the generator is used, shows up here. The generator's use counter outlives a
 * test, so the tests that read it set it to zero first.
 */
#include "cards/card_events.h"
#include "cards/card_fixtures.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// The expected orders were worked out apart from this code, with another implementation of the generator.
constexpr int Seed = 12345;

// The IDs run from front to back: Take() gives the first one listed and TakeFromBottom() the last.
Deck<ItemCardRef> DeckOf(std::initializer_list<int> ids)
{
    Deck<ItemCardRef> deck;
    for (const int id : ids)
        deck.AddToBack(ItemCardRef(id));
    return deck;
}

CardCollections NewDecks(PowerCardFlags powerCards = PowerCardFlags::None, int saveVersion = 30)
{
    return CreateDecks(TestContent().Repository(), powerCards, saveVersion);
}

// Needs at least five cards, since resize would pad a shorter list with zeros, and 0 is a real
// card ID.
std::vector<int> TopFive(const auto& collection)
{
    std::vector<int> ids = CardIdsOf(collection.Deck);
    ids.resize(5);
    return ids;
}

// Walks the index and not the deck, so cards dealt to hands are listed too, in the order of their
// IDs.
template <class TCollection>
std::vector<std::string> NamesIn(const TCollection& collection)
{
    std::vector<std::string> names;
    for (int id = 0; id < collection.Index.Count(); ++id)
        names.push_back(collection.Index[id].Data().Name);
    return names;
}

/// Writes down the item collection's notifications in the order they come.
struct Notifications
{
    // Both callbacks capture this, so the object has to stay where it was built for as long as it
    // listens.
    Notifications()
    {
        Held += CardEvents::ItemDiscardsChanged.Subscribe([this] { Heard.emplace_back("discards"); });
        Held +=
            CardEvents::RequestUpdateDeckUI.Subscribe([this](CardChoiceType type) { Heard.push_back(EnumName(type)); });
    }

    std::vector<std::string_view> Heard;
    // Members are destroyed in reverse order, so the subscriptions go before the list that their
    // callbacks write to.
    Subscriptions Held;
};

TEST(Deck, ShufflesIntoTheOrderThatSavesReplay)
{
    SeededRandom random(Seed);
    RNGDebug::RNGUsedCount = 0;
    auto deck = DeckOf({0, 1, 2, 3, 4, 5, 6, 7});
    deck.Shuffle(random);
    EXPECT_THAT(CardIdsOf(deck), ElementsAre(2, 4, 3, 7, 5, 0, 1, 6));
    // Eight cards count as seven uses, one fewer than the cards.
    EXPECT_EQ(RNGDebug::RNGUsedCount, 7);
}

// The logged number of uses is the card count minus one, so an empty deck reports -1 while the
// total stays at 0. A pair is swapped and counts one use, yet the generator has not moved: its
// next number equals the first one from a fresh generator with the same seed.
TEST(Deck, UpToTwoCardsShuffleWithoutADraw)
{
    SeededRandom random(Seed);
    RNGDebug::RNGUsedCount = 0;
    const LogCapture trace(Log::Level::Info);
    DeckOf({}).Shuffle(random);
    DeckOf({0}).Shuffle(random);
    auto pair = DeckOf({0, 1});
    pair.Shuffle(random);

    EXPECT_THAT(CardIdsOf(pair), ElementsAre(1, 0));
    EXPECT_EQ(RNGDebug::RNGUsedCount, 1);
    EXPECT_EQ(random.Range(0, 100), SeededRandom(Seed).Range(0, 100));
    // The logs of two runs of a game are compared line by line.
    EXPECT_THAT(trace.Lines,
                ElementsAre("Shuffled deck (type Crovask.Core.Cards.ItemCardRef) using urand -1 times.  Total times "
                            "urand used is: 0",
                            "Shuffled deck (type Crovask.Core.Cards.ItemCardRef) using urand 0 times.  Total times "
                            "urand used is: 0",
                            "Shuffled deck (type Crovask.Core.Cards.ItemCardRef) using urand 1 times.  Total times "
                            "urand used is: 1"));
}

// The old last card stays last: 8, 9 added to 0, 1, 2 gives 0, 1, 8, 9, 2. With a single card the
// range lands in front of it. The order matters because discards join the deck this way before a
// shuffle.
TEST(Deck, AddsARangeBeforeItsLastCard)
{
    const std::vector added{ItemCardRef(8), ItemCardRef(9)};
    const auto withAdded = [&](Deck<ItemCardRef> deck) {
        deck.AddRange(added);
        return CardIdsOf(deck);
    };
    EXPECT_THAT(withAdded(DeckOf({0, 1, 2})), ElementsAre(0, 1, 8, 9, 2));
    EXPECT_THAT(withAdded(DeckOf({0})), ElementsAre(8, 9, 0));
    EXPECT_THAT(withAdded(DeckOf({})), ElementsAre(8, 9));
}

TEST(Deck, GivesCardsFromEitherEndOrByNameUntilItIsEmpty)
{
    auto deck = DeckOf({0, 1, 2});
    EXPECT_EQ(deck.Take(ItemCardRef(1)).ID, 1);
    // Asking by name for a card that is gone throws, while drawing from an empty deck just gives
    // nothing.
    EXPECT_THAT([&] { deck.Take(ItemCardRef(1)); }, FailsWith("ItemCardRef:1 is not in the pile"));
    EXPECT_EQ(deck.TakeFromBottom()->ID, 2);
    EXPECT_EQ(deck.Take()->ID, 0);
    EXPECT_FALSE(deck.Take());
    EXPECT_FALSE(deck.TakeFromBottom());
}

// With card 0 still in the deck the call changes nothing and notifies nobody. Once it is drawn,
// the discards 3, 4 become the deck, card 3 is face down again, and the discards are announced
// before the deck.
TEST(CardCollection, ReshufflesItsDiscardsOnlyOnceTheDeckIsEmpty)
{
    SeededRandom random(Seed);
    auto items = NewDecks().ItemCards;
    items.Deck = DeckOf({0});
    items.Discard = DeckOf({3, 4});
    items.Index[3].Reveal();
    Notifications notifications;

    items.ShuffleDiscardIntoDeckIfRequired(random);
    EXPECT_THAT(notifications.Heard, IsEmpty());

    items.Deck.Take();
    items.ShuffleDiscardIntoDeckIfRequired(random);
    EXPECT_THAT(CardIdsOf(items.Deck), ElementsAre(4, 3));
    EXPECT_TRUE(items.Discard.IsEmpty());
    EXPECT_FALSE(items.Index[3].Revealed);
    EXPECT_THAT(notifications.Heard, ElementsAre("discards", "Item"));
}

// The two ways back build different orders before the shuffle. The full one puts 3, 4 before the
// last card of 0, 1, 2. The conditional one leaves 3 behind and puts the others after the deck
// from last to first, giving 0, 1, 4, 2.
TEST(CardCollection, DiscardsRejoinTheDeckInTheOrderThatSavesReplay)
{
    auto items = NewDecks().ItemCards;

    SeededRandom random(Seed);
    items.Deck = DeckOf({0, 1, 2});
    items.Discard = DeckOf({3, 4});
    items.ShuffleDiscardIntoDeck(random);
    EXPECT_THAT(CardIdsOf(items.Deck), ElementsAre(1, 3, 2, 0, 4)) << "the shuffle of 0, 1, 3, 4, 2";

    // Starts the generator afresh so that the second expected order does not depend on the first
    // shuffle.
    random = SeededRandom(Seed);
    items.Deck = DeckOf({0, 1});
    items.Discard = DeckOf({2, 3, 4});
    items.ShuffleConditionalFromDiscardIntoDeck([](ItemCardRef card) { return card.ID != 3; }, random);
    EXPECT_THAT(CardIdsOf(items.Deck), ElementsAre(1, 2, 0, 4)) << "the shuffle of 0, 1, 4, 2";
    EXPECT_THAT(CardIdsOf(items.Discard), ElementsAre(3));
}

TEST(CardCollection, TakesOutOfPlayAndPutsBackOnlyWhatItFinds)
{
    auto items = NewDecks().ItemCards;
    items.Deck = DeckOf({0, 1, 2});
    // Card 9 is not in the deck, so it must not turn up among the removed cards.
    for (const int id : {1, 2, 9})
        items.RemoveFromPlay(ItemCardRef(id));
    EXPECT_THAT(CardIdsOf(items.Removed), ElementsAre(1, 2));

    // The flag picks the end: true puts 2 at the front, false puts 1 at the back, and 9 is ignored
    // because it was not removed.
    items.ReturnToPlay(ItemCardRef(2), true);
    items.ReturnToPlay(ItemCardRef(1), false);
    items.ReturnToPlay(ItemCardRef(9), true);
    EXPECT_THAT(CardIdsOf(items.Deck), ElementsAre(2, 0, 1));
    EXPECT_TRUE(items.Removed.IsEmpty());
}

// The card is discarded through a plain encounter reference, but the deck must hold a vampire
// reference again afterwards. On the way back its flags are cleared and its health returns to 6,
// which is also its ceiling, as healing by 1 leaves it there.
TEST(CardCollection, ADiscardedVampireComesBackAVampireAndWhole)
{
    SeededRandom random(Seed);
    auto encounters = NewDecks().EncounterCards;
    const int id = encounters.Deck.TakeFromBottom()->ID;
    // The cast to a reference throws if the bottom card of the unshuffled deck is not a vampire.
    auto& vampire = dynamic_cast<VampireEncounterCard&>(encounters.Index[id]);
    vampire.TakeDamage(99);
    EXPECT_EQ(vampire.Health, 0);
    vampire.Revealed = vampire.IsAmbushing = vampire.ShouldReturnToTrail = true;

    encounters.DiscardToFront(EncounterCardRef(id));
    encounters.ShuffleDiscardIntoDeck(random);

    EXPECT_TRUE(encounters.Deck.Find(id)->Is<VampireEncounterCardRef>());
    EXPECT_EQ(HashOf(vampire), HashOfValues({id, false, false, 6, false}));
    vampire.Heal(1);
    EXPECT_EQ(vampire.Health, 6);
}

// Other code may hold pointers to cards, so neither growth of the index nor a move of the
// collection may change their addresses.
TEST(CardCollection, CardsKeepTheirPlaceAsMoreAreMadeAndTheCollectionMoves)
{
    auto encounters = NewDecks().EncounterCards;
    int vampireId = 0;
    while (dynamic_cast<const VampireEncounterCard*>(&encounters.Index[vampireId]) == nullptr)
        ++vampireId;
    std::vector<const EncounterCard*> dealt;
    for (int id = 0; id < encounters.Index.Count(); ++id)
        dealt.push_back(&encounters.Index[id]);

    // Well past the room that the deck was dealt into, as the hands' cards and a debug edit come after it.
    constexpr int Extra = 40;
    // Even steps copy card 0 and odd steps copy the vampire. The last step, 39, is odd, so the
    // last card is a vampire and the one before it is not.
    for (int extra = 0; extra < Extra; ++extra)
        encounters.CreateCard(encounters.Index[extra % 2 == 0 ? 0 : vampireId].Data());
    const EncounterCardCollection moved = std::move(encounters);

    for (int id = 0; id < std::ssize(dealt); ++id)
        EXPECT_EQ(&moved.Index[id], dealt[id]) << id;
    const int last = moved.Index.Count() - 1;
    EXPECT_EQ(last, std::ssize(dealt) + Extra - 1);
    EXPECT_EQ(moved.Index[last].ID, last);
    EXPECT_TRUE(moved.RefTo(last).Is<VampireEncounterCardRef>());
    EXPECT_FALSE(moved.RefTo(last - 1).Is<VampireEncounterCardRef>());
}

// A discarded ticket goes to the back of the deck itself, so the discard pile stays empty. The
// shuffle runs although the deck still has cards, where an item deck would be left alone. The
// discard and the shuffle are announced as "Rail" once apiece.
TEST(CardCollection, RailTicketsGoStraightBackAndAreShuffledBeforeEveryDraw)
{
    SeededRandom random(Seed);
    auto tickets = NewDecks().RailTickets;
    Notifications notifications;

    tickets.DiscardToBack(*tickets.Deck.Take());
    EXPECT_EQ(tickets.Deck.Cards.back().ID, 0);
    EXPECT_TRUE(tickets.Discard.IsEmpty());

    tickets.ShuffleDiscardIntoDeckIfRequired(random);
    EXPECT_NE(tickets.Deck.Cards.back().ID, 0);
    EXPECT_THAT(notifications.Heard, ElementsAre("Rail", "Rail"));
}

TEST(CardFactory, ADataFileAndASeedFixEveryDeck)
{
    Scenario game({.Seed = Seed, .PlacesPieces = false});
    const GameState& state = game.State();
    EXPECT_THAT(TopFive(state.ItemCards), ElementsAre(16, 23, 13, 21, 14));
    EXPECT_THAT(TopFive(state.EncounterCards), ElementsAre(5, 29, 24, 21, 15));
    EXPECT_THAT(TopFive(state.EventCards), ElementsAre(11, 46, 47, 2, 1));
    EXPECT_THAT(TopFive(state.MorvaneCombatCards), ElementsAre(10, 8, 4, 7, 9));
    EXPECT_THAT(TopFive(state.RailTickets), ElementsAre(1, 6, 11, 4, 10));
    // Locations are not shuffled, so their IDs still match the order in which they were made.
    EXPECT_THAT(TopFive(state.LocationCards), ElementsAre(0, 1, 2, 3, 4));
}

// IDs go to the decks first: the Sabres get 0 and 1, Dogs with a count of 0 gets none, and Cross
// gets 2. The hands then continue with Stake as 3 and Trinket as 4. The 3 beside Stake does not
// multiply it; one card is made.
TEST(CardFactory, NumbersTheDecksAndThenTheHandsInSeatOrder)
{
    const auto repository =
        ReadRule<CardRepository>(R"({"ItemCards": {"Sabre": 2, "Dogs": 0, "Cross": 1}, "RailTickets": {"1-0": 1}})");
    const auto hunter = ReadRule<HunterCharacterSheetData>(R"({"StartingHealth": 9, "MaximumBiteCount": 2,
        "StartingItemCards": {"Stake": 3}, "StartingRailTickets": ["2-2"]})");
    const auto morvane = ReadRule<MorvaneCharacterSheetData>(
        R"({"StartingHealth": 9, "StartingItemCards": {"Trinket": 1}, "StartingEncounterCards": {"Fledgling": 2}})");
    // The copy holds plain pointers to the two sheets, so hunter and morvane have to outlive it.
    CardRepository seated = *repository;
    seated.CharacterSheets = {hunter.get(), morvane.get()};

    CardCollections cards = CreateDecks(seated, PowerCardFlags::None, 30);
    PlayerHandFactory hands(seated, cards);
    EXPECT_THAT(CardIdsOf(hands.CreateHunterHand(0).ItemCards), ElementsAre(3));
    EXPECT_THAT(hands.CreateMorvaneHand(1).EncounterCards, ElementsAre(EncounterCardRef(0)));

    EXPECT_THAT(NamesIn(cards.ItemCards), ElementsAre("Sabre", "Sabre", "Cross", "Stake", "Trinket"));
    EXPECT_THAT(CardIdsOf(cards.ItemCards.Deck), ElementsAre(0, 1, 2));
    EXPECT_THAT(NamesIn(cards.RailTickets), ElementsAre("1-0", "2-2"));
    // The hunter's ticket 2-2 is in the index but not in the deck.
    EXPECT_EQ(cards.RailTickets.Deck.Count(), 1);
    EXPECT_THAT([&] { hands.CreateHunterHand(1); }, FailsWith("wrong kind for seat 1"));
}

TEST(CardFactory, OnlyTheEnabledPowerCardsFollowTheLocations)
{
    EXPECT_THAT(NewDecks().LocationCards.PowerCards(), IsEmpty());

    const auto locations = NewDecks(PowerCardFlags::Feed | PowerCardFlags::Hide).LocationCards;
    // The locations take IDs 0 to 18. Hide comes before Feed whichever way round the flags are
    // written.
    EXPECT_THAT(CardIdsOf(locations.PowerCards()), ElementsAre(19, 20));
    EXPECT_EQ(locations.Index[19].Data().GetNameKey(), "power_card_name_Hide");
    EXPECT_EQ(locations.Index[20].Data().Name, "Feed");
}

TEST(CardFactory, RefusesALocationDeckThatHoldsACardTwice)
{
    CardRepository doubled = TestContent().Repository();
    for (auto& [data, count] : doubled.PowerCards)
        if (data->Name == "Feed")
            count = 2;
    // The doubled Feed does no harm while its flag is off, because the card is then left out of
    // the deck.
    EXPECT_NO_THROW(CreateDecks(doubled, PowerCardFlags::Hide, 30));
    EXPECT_THAT([&] { CreateDecks(doubled, PowerCardFlags::Feed | PowerCardFlags::Hide, 30); },
                FailsWith("cannot hold \"Feed\" twice"));
}

TEST(CardFactory, OldSavesKeepTheirSecondAristocraticVampire)
{
    const auto copies = [](int saveVersion) {
        return std::ranges::count(NamesIn(NewDecks(PowerCardFlags::None, saveVersion).EncounterCards),
                                  "Aristocratic Vampire");
    };
    // Version 5 is the last that deals two copies, and 6 the first that deals one.
    EXPECT_EQ(copies(5), 2);
    EXPECT_EQ(copies(6), 1);
}
}
}
