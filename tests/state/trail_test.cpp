/*
 * Checks Morvane's trail and lairs: how cards are laid, pushed off, revealed and cleared, and what
 * each of these does to decks, influence and the hunters' knowledge. The newest hideout stands at
 * index 0 and the oldest at the back, so helpers that add an older hideout build a trail from its
 * newest end. Cases that need choices or events to run their course use a scenario, the others
 * change a bare game directly. Several pass a save version, because older saves must replay under
 * the rules they were made with.
 */
#include "runtime/json_text.h"
#include "state/bare_game.h"
#include "state/events/morvane_events.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
constexpr int CurrentVersion = PersistentGameState::CurrentSaveVersion;
constexpr AdvancedRules AllRules{.PowerCardsConfig = PowerCardFlags::All, .RumourTokens = true, .Lairs = true};

Names TrailOf(const GameState& state)
{
    return Select(state.LocationTrail, [](const HideoutPtr& hideout) { return hideout->ToString(); });
}

// The card is taken by value, so that the task keeps its own copy while it waits.
Task<> Lay(LocationCardRef card, GameState& state, GameController& controller)
{
    co_await state.AddHideoutToTrail(std::make_shared<Hideout>(card), controller);
}

void Lay(Scenario& game, std::string_view name)
{
    game.Run([card = game.Card(name).To<LocationCardRef>()](GameState& state, GameController& controller) {
        return Lay(card, state, controller);
    });
}

TEST(Trail, TheSeventhHideoutPushesTheOldestOffOnceTheAlliesHaveSeenIt)
{
    Scenario game;
    game.Trail({"Mine", "Outpost", "Ford", "Spa", "Mill"});
    game.Arrange([](GameState& state) {
        // Gives the oldest space, Mill, a combat card and turns it up, so that the end of the test
        // can tell whether it went back face down.
        state.LocationTrail.back()->MorvaneCombatCard = state.MorvaneCombatCards.Deck.TakeFromBottom();
        state.LocationTrail.back()->MorvaneCombatCard->GetCard(state).Reveal();
    });
    game.Run([guide = game.Card("Guide").To<EventCardRef>()](GameState& state, GameController& controller) {
        return state.AddHunterAlly(0, guide, controller.UIDelegate());
    });
    const HideoutPtr oldest = game.State().LocationTrail.back();
    const MorvaneCombatCardRef bat = *oldest->MorvaneCombatCard;

    // Castle makes six spaces and moves Mill to the sixth, where the guide reveals it. Gorge would
    // be the seventh, so Mill then leaves.
    Lay(game, "Castle");
    EXPECT_TRUE(oldest->IsLocationCardRevealed()) << "the guide uncovers the sixth space";

    Lay(game, "Gorge");
    EXPECT_EQ(TrailOf(game.State()), (Names{"Gorge", "Castle", "Mine", "Outpost", "Ford", "Spa"}));
    EXPECT_FALSE(oldest->HasMorvaneCombatCard());
    EXPECT_EQ(game.State().MorvaneCombatCards.Deck.Cards.front(), bat);
    EXPECT_FALSE(bat.GetCard(game.State()).Revealed);
}

TEST(Trail, AtFullDespairLandAndHidingEarnInfluence)
{
    Scenario game({.Rules = {.PowerCardsConfig = PowerCardFlags::All}});
    game.Arrange([](GameState& state) { state.Despair = GameConfig::MAX_DESPAIR; });
    // The numbers are running totals: the sea earns nothing, Cove earns 3, Feed adds nothing and
    // Hide brings another 3.
    const std::pair<std::string, int> steps[] = {{"West Sea", 0}, {"Cove", 3}, {"Feed", 3}, {"Hide", 6}};
    for (const auto& [card, influence] : steps)
    {
        Lay(game, card);
        EXPECT_EQ(game.State().Influence, influence) << card;
    }
}

TEST(Trail, RevealingAPlaceUncoversTheHideCardLaidAfterIt)
{
    Scenario game({.Rules = {.PowerCardsConfig = PowerCardFlags::All}});
    game.Trail({"Mine"});
    game.Arrange([](GameState& state) { state.Turn.DayNum = 9; });
    for (const char* card : {"Spa", "Feed", "Hide"})
        Lay(game, card);
    const auto reveal = [&](std::size_t position) {
        game.Run([position](GameState& state, GameController& controller) {
            return state.LocationTrail[position]->RevealLocationCard(controller);
        });
    };
    const GameState& state = game.State();

    // The trail now reads Hide, Feed, Spa, Mine from index 0. Revealing Mine must not reach Hide,
    // because the nearest place older than Hide is Spa. Revealing Spa does uncover it, past the
    // Feed card that names no place.
    reveal(3);
    EXPECT_FALSE(state.LocationTrail[0]->IsLocationCardRevealed()) << "Spa lies between";
    reveal(2);
    EXPECT_TRUE(state.LocationTrail[0]->IsLocationCardRevealed());
    EXPECT_FALSE(state.IsResolvingCards());

    // The computer keeps the freshest news, however late it comes upon older news.
    reveal(3);
    EXPECT_EQ(state.LastKnownMorvaneLocationNode()->Name, "Spa");
    // Spa stands at index 2, which gives 1 - 2/12, about 0.83. Mine at index 3 would have given
    // less.
    EXPECT_FLOAT_EQ(state.ConfidenceInLastKnownLocationData(), 1 - 2.0F / 12);
    EXPECT_TRUE(state.Players[0].AIState.ShouldRevaluateTarget);
    EXPECT_FALSE(state.MorvanePlayer().AIState.ShouldRevaluateTarget);
}

TEST(Trail, ClearsEachNamedSpaceOnceAndIgnoresOtherNumbers)
{
    const BareGame game;
    for (const char* location : {"Mine", "Outpost", "Ford", "Spa"})
        game.AddOlderHideout(location, {"Wolves"})->GetLocationCard().Reveal();
    const HideoutPtr cleared = game->LocationTrail[1];

    // Spaces are counted from 1 by their position before anything is cleared: 2 is Outpost and 3
    // is still Ford after Outpost has gone. 0 and 7 name no space, and the second 2 must not clear
    // another one.
    game->RemoveSpacesFromTrail(CurrentVersion, {0, 2, 7, 2, 3});
    EXPECT_EQ(TrailOf(*game), (Names{"Mine with Wolves", "Spa with Wolves"}));
    EXPECT_EQ(game->EncounterCards.Discard.Count(), 2);
    EXPECT_FALSE(cleared->IsLocationCardRevealed());
}

TEST(Trail, OldSavesClearSpacesByTheirOwnRules)
{
    struct Case
    {
        int SaveVersion;
        int RumourPool;
        std::size_t PowerCardsInDeck;
    };
    // Version 12 returns both rumour tokens, one from the space and one from the lair, so its pool
    // stands 2 higher than under 13. Version 14 also puts Wolf Form and the Hide card tied to it
    // back in the deck, which takes the power cards from 3 to 5.
    for (const auto [saveVersion, rumourPool, powerCardsInDeck] : {Case{12, 3, 3}, Case{13, 1, 3}, Case{14, 1, 5}})
    {
        SCOPED_TRACE(saveVersion);
        const BareGame game(ConfigWith(AllRules));
        const HideoutPtr wolf = game.AddOlderHideout("Wolf Form");
        wolf->GetPowerCard()->AssociatedLocation = game.Draw(game->LocationCards, "Hide");
        wolf->HasRumourToken = true;
        game->Lairs = {game.MakeHideout("Mine")};
        game->Lairs[0]->HasRumourToken = true;

        game->RemoveSpacesFromTrail(saveVersion, {1});
        EXPECT_TRUE(game->DiscardLair(game->Lairs[0], saveVersion));
        EXPECT_EQ(game->RumourTokenPoolCount, rumourPool);
        EXPECT_EQ(game->LocationCards.PowerCards().size(), powerCardsInDeck);
    }
}

TEST(Trail, AnEncounterOnHideCountsForThePlaceHeHidAt)
{
    const BareGame game(ConfigWith(AllRules));
    game.AddOlderHideout("Hide", {"Wolves"});
    const HideoutPtr between = game.AddOlderHideout("Wolf Form");
    game.AddOlderHideout("Spa");
    const LocationData* spa = game.Node("Spa")->MetaData;
    // Wolf Form has no place of its own yet, so Hide looks past it and its encounter counts for
    // Spa. Once Outpost is tied to Wolf Form, Hide stops there and Spa no longer counts.
    EXPECT_EQ(between->LocationNode(), nullptr);
    EXPECT_TRUE(game->LocationIsOnTrailAndHasEncounter(spa));

    between->GetPowerCard()->AssociatedLocation = game.Draw(game->LocationCards, "Outpost");
    EXPECT_EQ(between->LocationNode(), game.Node("Outpost"));
    EXPECT_FALSE(game->LocationIsOnTrailAndHasEncounter(spa));
    EXPECT_TRUE(game->LocationIsOnTrailAndHasEncounter(game.Node("Outpost")->MetaData));
}

TEST(Trail, TheActiveHunterChangesPlacesWithTheFirst)
{
    const BareGame game;
    for (const int seat : {0, 1, 3})
        game.Place(seat, "Spa");
    const HideoutPtr spa = game.AddOlderHideout("Spa");
    // The two change places and the rest stay put: 0, 1, 3 becomes 3, 1, 0 and not 3, 0, 1. Hunter
    // 2 is not at Spa, so the order by seat is left alone.
    EXPECT_EQ(game->GetHunterIndexesAtHideoutWithActivePlayerFirst(*spa, 3), (Seats{3, 1, 0}));
    EXPECT_EQ(game->GetHunterIndexesAtHideoutWithActivePlayerFirst(*spa, 2), (Seats{0, 1, 3}));
}

TEST(Trail, CombatantsAreSortedBySeatFromVersion29)
{
    // The hunters join as 3 and then 0. Older saves keep that order.
    for (const auto& [saveVersion, order] : {std::pair(28, Seats{3, 0}), std::pair(29, Seats{0, 3})})
    {
        const BareGame game;
        game->AddPlayerToCombatState(game->Players[3], saveVersion);
        game->AddPlayerToCombatState(game->Players[0], saveVersion);
        EXPECT_EQ(Select(game->CombatState.PlayersInCombat, &Player::Seat), order);
    }
}

TEST(Hideout, ALairGoesWithItsLastEncounterButATrailSpaceStays)
{
    const BareGame game;
    int lairsCleared = 0;
    const Subscription counting = MorvaneEvents::LairCleared.Subscribe([&] { ++lairsCleared; });
    Hideout& space = *game.AddOlderHideout("Spa", {"Wolves"});
    Hideout& lair = *game->Lairs.emplace_back(game.MakeHideout("Mine", {"Rats"}));
    lair.MorvaneCombatCard = game.Draw(game->MorvaneCombatCards, "Escape as Bat");

    // The card lies on the other hideout. A refused call must leave the lair as it was, or the
    // count of cleared lairs below would be off.
    EXPECT_THROW(lair.RemoveEncounterCard(space.EncounterCards[0].ID, CurrentVersion), std::out_of_range);
    EXPECT_THROW(lair.RevealEncounterCard(space.EncounterCards[0]), std::out_of_range);
    space.RemoveEncounterCard(space.EncounterCards[0].ID, CurrentVersion);
    // This takes the lair out of the game. The test holds only a reference to it and no pointer of
    // its own, so the lair is not used after this line.
    lair.RemoveEncounterCard(lair.EncounterCards[0].ID, CurrentVersion);

    EXPECT_EQ(TrailOf(*game), Names{"Spa"});
    EXPECT_TRUE(game->Lairs.empty());
    EXPECT_EQ(game->MorvaneCombatCards.Discard.Count(), 1);
    EXPECT_EQ(lairsCleared, 1);
}

TEST(Hideout, OnlyWhatTheHuntersCanSeeForetellsHisVictory)
{
    const BareGame game;
    const HideoutPtr hideout = game.AddOlderHideout("Spa", {"Fledgling"});
    game->Influence = 7;
    hideout->HasRumourToken = true;
    // The encounter would be enough for victory at influence 7, but it is still face down, so the
    // forecast must not give it away. Revealed, it suffices at 7 and falls short at 6.
    EXPECT_FALSE(hideout->MorvaneVictoryIfThisMatures(*game));

    hideout->RevealEncounterCard(hideout->EncounterCards[0]);
    EXPECT_TRUE(hideout->MorvaneVictoryIfThisMatures(*game));
    game->Influence = 6;
    EXPECT_FALSE(hideout->MorvaneVictoryIfThisMatures(*game));
}

TEST(Hideout, ComesBackFromASaveWithoutAGameAndLosesItsRumourAsALair)
{
    const BareGame game;
    const HideoutPtr hideout = game.MakeHideout("Spa", {"Wolves", "Fledgling"});
    hideout->HasRumourToken = true;
    const std::string saved = WriteJson(hideout);

    const auto read = ReadJson<HideoutPtr>(saved);
    EXPECT_EQ(WriteJson(read), saved);
    // Without a game there are no names to look up, so the text falls back on card numbers.
    // Cloning into a game brings the names back.
    EXPECT_EQ(read->ToString(), "Hideout/LocationCardRef:7/EncounterCardRefs:6,24");
    EXPECT_ANY_THROW(read->LocationData());

    const HideoutPtr lair = read->Clone(*game);
    EXPECT_EQ(lair->ToString(), "Spa with Wolves & Fledgling");
    EXPECT_TRUE(read->HasRumourToken);
    EXPECT_FALSE(lair->HasRumourToken);
}
}
}
