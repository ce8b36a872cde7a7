// The numbers that saved games depend on. A change in any of them makes older saves unreadable.

#include "state/bare_game.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
// The generator is taken by reference, so the caller's sequence moves on by six.
std::vector<int> SixDraws(SeededRandom& random)
{
    std::vector<int> draws(6);
    std::ranges::generate(draws, [&] { return random.Range(0, 100); });
    return draws;
}

template <class TRef>
std::vector<int> TopSix(const CardCollection<TRef>& cards)
{
    // Card numbers are listed in deck order. A deck of fewer than six cards would be filled up
    // with zeros, and 0 is also the number of a real card.
    std::vector<int> ids = CardIdsOf(cards.Deck);
    ids.resize(6);
    return ids;
}

TEST(Murmur3, MixesInTheCountOfValues)
{
    Hasher hasher(1234);
    hasher.Add({1, 2, 3});
    EXPECT_EQ(hasher.Digest(), 1817575267U);

    // A reset goes back to the bare seed, so this is the digest of no values at all and not a
    // continuation of the three above.
    hasher.Reset(1234);
    EXPECT_EQ(hasher.Digest(), 254590987U);
}

TEST(SeededRandom, DrawsNothingForASpanOfZeroOrOne)
{
    SeededRandom random(12345);
    // The upper bound is excluded, so both spans can give nothing but 5. These calls and the
    // refused one must not use up a number, or the six draws below would be shifted.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
    EXPECT_THROW(random.Range(6, 5), std::out_of_range);
    EXPECT_EQ(SixDraws(random), (std::vector{92, 31, 18, 20, 56, 59}));
}

TEST(NewGame, ASeedFixesEveryDeck)
{
    const BareGame game(ConfigWith({}, 12345));
    // Taken before the shuffle and compared after it: the order of the decks is not part of the
    // hash.
    const std::uint32_t unshuffled = game->GetHash();
    game->ShuffleAll();

    EXPECT_EQ(TopSix(game->ItemCards), (std::vector{16, 23, 13, 21, 14, 3}));
    EXPECT_EQ(TopSix(game->EncounterCards), (std::vector{5, 29, 24, 21, 15, 7}));
    EXPECT_EQ(TopSix(game->EventCards), (std::vector{11, 46, 47, 2, 1, 30}));
    EXPECT_EQ(TopSix(game->MorvaneCombatCards), (std::vector{10, 8, 4, 7, 9, 6}));
    EXPECT_EQ(TopSix(game->RailTickets), (std::vector{1, 6, 11, 4, 10, 9}));
    // The location deck keeps its order, even though everything was told to shuffle.
    EXPECT_EQ(TopSix(game->LocationCards), (std::vector{0, 1, 2, 3, 4, 5}));
    // The count of draws shows an extra or missing one even where the first six cards happen to
    // stay the same.
    EXPECT_EQ(RNGDebug::RNGUsedCount, 125);
    EXPECT_EQ(game->GetHash(), unshuffled);
    EXPECT_EQ(game->GetHash(), 2461742115U);
}

TEST(NewGame, EnabledPowerCardsAreNumberedAfterTheLocations)
{
    const BareGame game(ConfigWith({.PowerCardsConfig = PowerCardFlags::Hide | PowerCardFlags::Feed}));
    const auto powers = game->LocationCards.PowerCards();

    // The locations take the numbers below 19, so the two enabled powers get 19 and 20. A power's
    // number therefore hangs on the cards before it.
    EXPECT_EQ(CardIdsOf(powers), (std::vector{19, 20}));
    EXPECT_EQ(powers.back().Data(*game).Name, "Feed");
    EXPECT_EQ(LocationCardRef::FromNodeId(game.Node("Castle")->ID).Data(*game).Name, "Castle");
    EXPECT_TRUE(BareGame()->LocationCards.PowerCards().empty());
}

TEST(NewGame, RefusesADifficultyThatDoesNotExist)
{
    for (const int index : {-1, 99})
    {
        GameConfig config = ConfigWith();
        config.Players[2].AIDifficultyIndex = index;
        // The braces are needed. BareGame(config) as a statement would declare a new variable
        // named config, built with the default settings, and nothing would be thrown.
        EXPECT_THROW(BareGame{config}, std::out_of_range);
    }
}

TEST(StateHash, FeedsTheStateInAFixedOrder)
{
    // Each flag is set for a single seat and the cards have different numbers, so exchanging two
    // fields or two players changes the digest.
    const BareGame game(ConfigWith({.RumourTokens = true}));
    Player& hunter = game.Place(0, "Abbey");
    hunter.Hand().ItemCards = {ItemCardRef(7), ItemCardRef(2)};
    hunter.Hand().EventCards = {EventCardRef(4)};
    hunter.HunterHand().RailTickets = {RailTicketRef(9)};
    hunter.PeekedCards = {ItemCardRef(11)};
    hunter.InHospital = true;
    // An item card feeds its number and then whether it is revealed. Cards 7 and 2, with only 2
    // revealed, give 7, 0, 2, 1.
    ItemCardRef(2).GetCard(*game).Reveal();
    game->Players[1].IsMesmerized = true;
    game->Players[1].FatalDamagePrevented = true;
    game->Players[2].BitePrevented = true;
    game->Players[2].SetImpairedByBats(true);
    game->MorvanePlayer().MorvaneHand().EncounterCards = {EncounterCardRef(3)};
    game.PlaceToken(TokenType::Consecrated, "Mill", 1);
    game->BlockingManager.PlaceConnectionBlocker(TokenTemplate(TokenType::Roadblock), *game.Node("Village"),
                                                 *game.Node("Abbey"), ConnectionType::Road, game->MorvanePlayer());
    game.AddOlderHideout("Spa", {"Wolves"})->HasRumourToken = true;
    game.AddOlderHideout("Ford")->MorvaneCombatCard = MorvaneCombatCardRef(5);
    game->Lairs = {game.MakeHideout("Mine")};
    game->ChangeInfluence(6);
    game->Despair = 2;
    game->MorvaneAlly = EventCardRef(33);

    // The expected values are written out by hand in the order in which the state feeds them.
    // Moving a field in the state's hash breaks this test, as it breaks the hashes in saves.
    Hasher expected(1234);
    expected.Add({7, 0, 2, 1, /* event */ 4, 0, 0, /* ticket */ 9, 0, /* peeked */ 11, 3, 0, 10, 0, 0, 0, 1, 0});
    expected.Add({0, 1, 9, 0, 0, 1, 0, 0});
    expected.Add({0, 0, 8, 0, 1, 0, 0, 1});
    expected.Add({0, 0, 7, 1, 0, 0, 0, 0});
    expected.Add({/* encounter */ 3, 0, 0, 0, 0, 14, 0, 0, 0, 0, 0});
    expected.Add({/* tokens by owner */ 0, 1, 2, 7, 2, 3, 4, 3, 3, 4});
    // A hideout feeds its card, its encounters, its combat card or NullCardID, and its rumour
    // flag. Spa with Wolves gives 7, 6, NullCardID, 1. Ford has no encounter and feeds nothing in
    // its place: 10, 5, 0.
    expected.Add({/* trail */ 7, 6, NullCardID, 1, 10, 5, 0, /* lair */ 15, NullCardID, 0});
    // Influence and despair come first. A missing ally still feeds placeholders, so the values
    // after it keep their positions.
    expected.Add({/* tracks */ 6, 2, /* allies */ NullCardID, NoSeat, 33, 0, 0});
    // These three parts feed themselves, so the test fixes their place in the order and not what
    // they contain.
    game->CombatState.CalculateHash(expected, *game);
    game->EncounterState.CalculateHash(expected);
    game->EventState.CalculateHash(expected);
    expected.Add(/* rumours */ 1);
    EXPECT_EQ(game->GetHash(), expected.Digest());
}

TEST(StateHash, LeavesOutWhatOnlyOneMachineMayKnow)
{
    const BareGame game;
    game.PlaceToken(TokenType::Fog, "Mill", MorvaneSeat);
    // Taken after the token is placed, so that only the changes below are under test. If one of
    // them entered the hash, machines playing the same game would seem to disagree.
    const std::uint32_t before = game->GetHash();

    game->Turn.DayNum = 5;
    game->SetSetupPhase(false);
    game->Players[0].SetDelayed(true);
    game->Players[0].Select(true, false);
    game->UpdateLocationRevealedForAI(3, 2);
    game->BlockingManager.ApplyBlockersForPlayer(game->MorvanePlayer());
    EXPECT_EQ(game->GetHash(), before);
}

TEST(Sequences, TheEarliestOfEqualScoresWins)
{
    const Names words{"be", "one", "two", "is"};
    // "one" and "two" are equally long, as are "be" and "is", so only the rule for ties decides.
    EXPECT_EQ(MaxT(words, &std::string::size), "one");
    EXPECT_EQ(MinT(words, &std::string::size), "be");
    EXPECT_ANY_THROW(MaxT(Names{}, &std::string::size));
}

TEST(Sequences, AWalkVisitsWhatIsAppendedMeanwhile)
{
    std::vector<int> list{1, 2};
    std::vector<int> visited;
    // Appending may move the vector's storage, so the walk cannot hold on to iterators or to an
    // end taken at the start. It also has to work on the caller's list and not on a copy.
    ForAll(list, [&](int value) {
        visited.push_back(value);
        if (value == 2)
            list.push_back(3);
        return Task<>::Completed();
    }).Result();
    EXPECT_EQ(visited, (std::vector{1, 2, 3}));
}
}
}
