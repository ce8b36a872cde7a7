/*
 * Checks how trackers take cards into and out of play as the phases turn, and how the event and
 * encounter states keep, announce and hash what they hold. The InPlay fixture has a bare game
 * state and a Scheduler: Play puts a tracker on the card, and Timeline ends each phase and runs
 * the start of the next to its end. The phase events belong to no single state, so a state has to
 * take its subscriptions with it when it goes.
 */
#include "cards/card_events.h"
#include "cards/card_fixtures.h"
#include "cards/in_play/in_play_tracker.h"
#include "runtime/scheduler.h"
#include "state/game_state_factory.h"

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;

std::unique_ptr<GameState> NewState()
{
    const GameSetupData& setup = TestContent().Setup();
    return GameStateFactory::Create(*setup.Repo, GameConfig::DefaultConfig(), 30, *setup.Map,
                                    *setup.HunterDifficultyRepository, *setup.MorvaneDifficultyRepository);
}

/// A game without a flow, whose clock the test turns by hand. It starts in the Day phase.
class InPlay : public testing::Test
{
protected:
    void Play(std::string_view trackerJson)
    {
        const auto& params = _params.emplace_back(ReadRule<CardInPlayTrackerParams>(trackerJson));
        Card.GetCard(*State).StartInPlayTracking(params->CreateInPlayTracker(*State, Card, 2));
    }

    /// One letter for this phase and each that follows: the card is Active, merely tracked (t), or gone (.).
    std::string Timeline(int phases)
    {
        std::string timeline;
        for (int i = 0; i < phases; ++i)
        {
            // The letter is taken before the phase ends, so the first one shows the card just
            // after Play. An active card gives A even if it is also tracked.
            const bool isTracked = State->EventState.TrackedInPlayCardsContainsCardData(Card.Data(*State));
            timeline += State->EventState.InPlayCardsContainsCard(Card) ? 'A' : isTracked ? 't' : '.';
            Turn::EndPhase(State->Turn.Phase);
            Clock.RunToEnd(State->Turn.IncrementPhase());
        }
        return timeline;
    }

    // Declared before State, so it is destroyed after it.
    Scheduler Clock;
    std::unique_ptr<GameState> State = NewState();
    // Only a reference, so it finds its card in whichever state is current, even after a test
    // replaces State.
    const EventCardRef Card{0};

private:
    std::vector<std::shared_ptr<const CardInPlayTrackerParams>> _params;
};

std::string PhaseCount(std::string_view members)
{
    return fmt::format(R"({{"$type": "PhaseCountInPlayTrackerParams", "InPlayPhases": {}}})", members);
}

// Eleven phases make two rounds and one more Day, so a Dawn count of 2 gives the 5th and 10th
// letters. A Day count of 2 is active only once, because the Day in which the card is played uses
// up one; with TryPlayImmediately that first Day is active itself. PersistThroughPhases fills the
// gap from Dusk to Dawn, and a count of 0 is gone after one phase.
TEST_F(InPlay, ATrackerKeepsItsCardActiveInThePhasesItLists)
{
    // Day, Dusk, Night, Morvane, Dawn, and round again.
    const std::pair<std::string, std::string_view> cases[] = {
        {PhaseCount(R"({"Night": 1})"), "ttA........"},
        {PhaseCount(R"({"Dawn": 2})"), "ttttAttttA."},
        {PhaseCount(R"({"Day": 1}, "TryPlayImmediately": true)"), "A.........."},
        {PhaseCount(R"({"Day": 2})"), "tttttA....."},
        {PhaseCount(R"({"Dusk": 1, "Dawn": 1}, "PersistThroughPhases": true)"), "tAAAA......"},
        {PhaseCount(R"({"Night": 0})"), "t.........."},
        {R"({"$type": "RemovalPhaseInPlayTrackerParams", "InPlayPhases": ["Dusk", "Dawn"], "RemovalPhase": "Dawn"})",
         "tAttA......"},
    };
    for (const auto& [tracker, expected] : cases)
    {
        State = NewState();
        Play(tracker);
        EXPECT_EQ(Timeline(11), expected) << tracker;
        EXPECT_EQ(Card.GetCard(*State).InPlayTracker, nullptr) << tracker;
    }
}

TEST_F(InPlay, ACardPlayedAgainWhileInPlayRunsBothItsCourses)
{
    Play(PhaseCount(R"({"Dusk": 1})"));
    Play(PhaseCount(R"({"Morvane": 1})"));
    // The second tracker does not replace the first: Dusk comes from one and Morvane from the
    // other, with the card still tracked in the Night between.
    EXPECT_EQ(Timeline(6), "tAtA..");
}

TEST_F(InPlay, ATrackerLeavesWithItsGameWithoutAWord)
{
    Play(PhaseCount(R"({"Night": 1})"));
    int announcements = 0;
    const Subscription listening = CardEvents::InPlayCardRemoved.Subscribe([&](const ICard&) { ++announcements; });

    // Destroying the state is not the card leaving play, so nothing is announced. The phase events
    // outlive the state, and a subscription left behind would call into a tracker that is gone.
    State.reset();
    EXPECT_FALSE(Turn::OnPhaseEnd.HasSubscribers());
    EXPECT_FALSE(Turn::OnPhaseChanged.HasSubscribers());
    EXPECT_EQ(announcements, 0);
}

TEST_F(InPlay, ATrackersCountsAreHashedWithItsCard)
{
    Play(PhaseCount(R"({"Night": 1, "Dawn": 2})"));
    Card.GetCard(*State).TemporarilyReveal();
    EXPECT_EQ(HashOf(Card.GetCard(*State)), HashOfValues({0, false, false, 3, 1, 0, 2}));
}

TEST_F(InPlay, TheEventStateHashesWhatSavesExpect)
{
    EventState& events = State->EventState;
    constexpr int none = NullCardID;
    EXPECT_EQ(HashOf(events), HashOfValues({none, none, -1, -1, -1, none, none, 0, 0, 0, 0, 0, 0, 0}));

    events.AddInPlayCard(EventCardRef(5), 0);
    events.AddInPlayCard(EventCardRef(6), 1);
    // Card 6 is already active, so this neither adds a second entry nor changes its owner: the
    // values below have it once, with seat 1.
    events.AddInPlayCard(EventCardRef(6), 3);
    events.RemoveInPlayCard(EventCardRef(5));
    events.AddInPlayCard(EventCardRef(7), 2);
    events.AddTrackedInPlayCard(EncounterCardRef(1));
    events.AddPendingFatalDamagePlayer(State->PlayerAt(3));
    events.LastRailTicketSelected = RailTicketRef(4);
    events.SetMorvaneExtraDamage(2);
    events.SensationalistPress = true;

    // clang-format off
    EXPECT_EQ(HashOf(events), HashOfValues({
        7, 0, 0, 2,   6, 0, 0, 1, // The newest active card has taken the slot of the one that left.
        1, 0, 0,
        -1,   3,   -1,
        none,   4, 0,
        2, 0, 0, 0, 1, 0, 0}));
    // clang-format on
}

TEST_F(InPlay, OnlyEventCardsAreAnnouncedAsLeavingPlay)
{
    std::vector<std::string> heard;
    Subscriptions listening;
    listening += EventState::TrackedInPlayCardsChanged.Subscribe(
        [&](const auto& cards) { heard.push_back(std::to_string(cards.size())); });
    listening += CardEvents::InPlayCardRemoved.Subscribe([&](const ICard& card) { heard.push_back(card.ToString()); });

    const CardRefs cards{EncounterCardRef(0), Card};
    for (const CardRef card : cards)
        State->EventState.AddTrackedInPlayCard(card);
    for (const CardRef card : cards)
        State->EventState.RemoveTrackedInPlayCard(card);
    // Adding gives 1 and 2, removing gives 1 and 0. The encounter card leaves without a message,
    // and that of the event card comes after the new count.
    EXPECT_THAT(heard, ElementsAre("1", "2", "1", "0", "EventCard:0:Keepsake"));
}

TEST_F(InPlay, OfTwoCopiesOfAnItemOnlyTheFirstDefeatsAnEncounterAndOnlyUnspentOnesStay)
{
    EncounterState& encounter = State->EncounterState;
    const auto& wolves = TestContent().Get<EncounterCardData>("Wolves");
    const auto& rats = TestContent().Get<EncounterCardData>("Rats");
    std::vector<bool> matches;
    for (const ItemCardRef trinket : {ItemCardRef(0), ItemCardRef(1)})
    {
        // The callback runs after this loop has ended, so trinket is copied, while matches is
        // shared by reference.
        encounter.DiscardNextEncounterIfDataMatches(trinket, {&wolves}, [&, trinket](bool matched, bool) {
            matches.push_back(matched);
            if (matched)
                State->ItemCards.DiscardToFront(trinket);
            return Task<>::Completed();
        });
    }
    const auto meet = [&](const EncounterCardData& card) {
        Clock.RunToEnd(encounter.PostEncounter(card, false));
        return std::exchange(matches, {});
    };

    EXPECT_TRUE(encounter.EncounterShouldBeDiscarded(wolves));
    EXPECT_FALSE(encounter.EncounterShouldBeDiscarded(rats));
    EXPECT_THAT(meet(rats), ElementsAre(false, false));
    // This holds for one encounter: the items see no match and stay, and the next Wolves match
    // again without the flag being reset here.
    encounter.NextEncounterCancelled = true;
    EXPECT_THAT(meet(wolves), ElementsAre(false, false));
    // Item 0 matches and is spent; item 1 is told false and stays, which is the 1 in the hash. It
    // then takes the next Wolves, and no item is left.
    EXPECT_THAT(meet(wolves), ElementsAre(true, false));
    EXPECT_EQ(HashOf(encounter), HashOfValues({1, false, false}));
    EXPECT_THAT(meet(wolves), ElementsAre(true));
    EXPECT_EQ(HashOf(encounter), HashOfValues({NullCardID, false, false}));
}
}
}
