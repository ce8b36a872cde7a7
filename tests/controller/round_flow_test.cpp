/*
 * Plays scripted rounds of a game and checks which seat is asked, which phases end and how the
 * rules bend that order. Each test sets up a Scenario, alters its state through the hunters,
 * Morvane and tokens, and drives it with Play, Answer, AdvanceTo or Run. Where phases matter,
 * EndedPhases listens from its construction on, so the point at which it is declared decides which
 * phases it holds. The card window and revealed card tests skip the round and run one flow
 * function directly through Run.
 */
#include "actions/actions.h"
#include "controller/flow/card_windows.h"
#include "controller/flow/revealed_cards.h"
#include "controller/flow/turn_order.h"
#include "state/events/player_events.h"
#include "state/log_markers.h"
#include "support/scenario.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using enum Turn::TimePhase;

/// The phases that were played to their end.
struct EndedPhases : std::vector<TimePhase>
{
    // The vector base is constructed before this member, so a phase that ends straight after
    // subscribing can already be stored. The handler captures this, so an instance has to stay
    // where it was made.
    Subscription Listening = Turn::OnPhaseEnd.Subscribe([this](TimePhase phase) { push_back(phase); });
};

// A refusal is an ordinary card answer whose list holds just NullCardID and whose trigger is None.
// The seat must be the one being asked.
InvokeEventCardsAction Decline(int seat)
{
    return {seat, {NullCardID}, EventPlayTriggers::None};
}

// Seat 1 belongs to the computer, so under free placement the question passes from seat 0 straight
// to seat 2. Without free placement the hunters already stand in their cities and the first
// question goes to Morvane, whose answer ends the setup phase.
TEST(Placement, GoesInSeatOrderAndAsksOnlyUnderFreePlacement)
{
    {
        Scenario game({.Computer = {1}, .PlacesPieces = false});
        EXPECT_EQ(game.AskedSeat(), 0);
        game.Answer(HunterPlacementAction{0, game.Node("Mill")});
        EXPECT_EQ(game.AskedSeat(), 2);
    }
    Scenario game({.Rules = {.FreePlacement = false}, .Computer = {1}, .PlacesPieces = false});
    EXPECT_EQ(game.AskedSeat(), MorvaneSeat);
    EXPECT_EQ(game.Hunter(0).Location(), "Port");
    EXPECT_EQ(game.Hunter(1).Location(), "Market");
    EXPECT_TRUE(game.State().IsSetupPhase());
    game.Answer(MorvanePlacementAction{MorvaneSeat, game.Node("Mine")});
    EXPECT_FALSE(game.State().IsSetupPhase());
}

// The scenario starts inside Day, so AdvanceTo(Day) plays a whole round and stops at the next Day.
// Five phases end on the way, yet the log gains only two PhaseConcludedMarker entries.
TEST(Rounds, StartByDayAndRaiseDespairWithEachNewWeek)
{
    Scenario game;
    const EndedPhases ended;
    game.AdvanceTo(Day);
    EXPECT_THAT(ended, ElementsAre(Day, Dusk, Night, Morvane, Dawn));
    EXPECT_EQ(game.Logged<PhaseConcludedMarker>().size(), 2U);

    // Stopping in Morvane's phase of day 7 shows that Despair is still 0 there; it rises to 1 only
    // on the way to the following Day.
    game.PlayUntil([&] { return game.State().Turn.DayNum == 7 && game.State().Turn.IsMorvanePhase(); });
    EXPECT_EQ(game.State().Despair, 0);
    game.AdvanceTo(Day);
    EXPECT_EQ(game.State().Despair, 1);
}

// The recorder is made after the card is played, so Morvane is the first phase it hears ending.
// Dusk follows at once, and hunter 1, with health 0, is not yet in hospital at Night. The next
// round has its Day again, and by then the hunter has been admitted.
TEST(Rounds, DarknessSkipsDawnAndDayWithTheirHospital)
{
    Scenario game({.Phase = Morvane});
    game.Hunter(1).WithHealth(0);
    game.Play(InvokeEventCardAction{MorvaneSeat, game.Morvane().Give("Darkness Returns"), EventPlayTriggers::Morvane});
    const EndedPhases ended;
    game.AdvanceTo(Night);
    EXPECT_THAT(ended, ElementsAre(Morvane, Dusk));
    EXPECT_FALSE(game.Hunter(1)->InHospital);

    game.AdvanceTo(Day);
    EXPECT_TRUE(game.Hunter(1)->InHospital);
}

// Morvane's phase ends twice in a row before Dawn, and the day counter still moves by one, from 1
// to 2.
TEST(Rounds, SwiftnessGivesMorvaneASecondPhase)
{
    Scenario game({.Phase = Morvane});
    const int card = game.Morvane().Give("Unearthly Swiftness");
    game.Play(InvokeEventCardAction{MorvaneSeat, card, EventPlayTriggers::Morvane});
    const EndedPhases ended;
    game.AdvanceTo(Day);
    EXPECT_THAT(ended, ElementsAre(Morvane, Morvane, Dawn));
    EXPECT_EQ(game.State().Turn.DayNum, 2);
}

TEST(Rounds, TheGameEndsWithTheActionThatDecidesIt)
{
    // With Influence 13 the hunters lose even when Morvane's health is 0, so influence decides
    // first. LocalVictory depends on who sits at this machine: with influence 0 and health 0 the
    // hunters win, which is a local victory when seat 4 is the computer and a local defeat when
    // seats 0 to 3 are.
    struct Case
    {
        int Influence;
        int MorvaneHealth;
        Seats Computer;
        bool LocalVictory;
        bool HunterVictory;
    };
    for (const Case& test : {Case{13, 5, {}, true, false}, Case{13, 0, {4}, false, false}, Case{0, 0, {4}, true, true},
                             Case{0, 0, {0, 1, 2, 3}, false, true}})
    {
        Scenario game({.Computer = test.Computer});
        std::vector<bool> outcome;
        const Subscription listening = PlayerEvents::PlayerGameEndOutcome.Subscribe(
            [&](bool local, bool hunters, const auto&, const auto&) { outcome = {local, hunters}; });
        const EndedPhases ended;
        // The deciding values are set after the pass, so the game ends in the frames stepped next.
        // Only Day is then reported as ended and the turn stands at Dusk, which shows that no
        // further phase is played out.
        game.Play(PassAction{0}).Influence(test.Influence).Morvane().WithHealth(test.MorvaneHealth);
        game.StepFrames();

        EXPECT_THAT(outcome, ElementsAre(test.LocalVictory, test.HunterVictory));
        EXPECT_THAT(ended, ElementsAre(Day));
        EXPECT_EQ(game.State().Turn.Phase, Dusk);
        // This must be an ASSERT, because the next line indexes the list.
        ASSERT_EQ(game.Logged<GameOverMarker>().size(), 1U);
        EXPECT_EQ(game.Logged<GameOverMarker>()[0]->UID, -1);
    }
}

// Selecting seat 3 changes nothing before the telegraph: after seat 0 the next is 1. With the card
// in force seat 3 goes first, then 2, and seat 1, the remote one, comes last.
TEST(TurnOrder, IsSeatOrderUnlessTheTelegraphLetsTheSelectedHunterGoFirst)
{
    Scenario game({.Remote = {1}});
    const auto next = [&] { return GetNextPlayerIdx(game.State(), game.Controller()); };
    game.Controller().SelectedPlayerIdx = 3;
    game.Play(PassAction{0});
    EXPECT_EQ(next(), 1);

    game.Play(InvokeEventCardAction{0, game.Hunter(0).Give("Speedy Telegraph"), EventPlayTriggers::Immediately});
    EXPECT_EQ(next(), 3);
    game.Play(PassAction{3});
    EXPECT_EQ(next(), 2);
    game.Play(PassAction{2});
    EXPECT_EQ(next(), 1);
}

// Three fog tokens shrink to one in Mill during Dusk, while Morvane's two answers take a storm and
// the roadblock. The token in Cove lasts through Night and is gone by Day; the one in Spa stays.
TEST(TokenRemoval, DuskThinsTheFogAndLetsMorvanePickAStormThenARoadblock)
{
    Scenario game;
    const int mill = game.Node("Mill");
    const int bridge = game.Node("Bridge");
    for (const char* city : {"Mill", "Mill", "Gorge"})
        game.PlaceToken(TokenType::Fog, city);
    game.PlaceToken(TokenType::Storm, "West Sea").PlaceToken(TokenType::Storm, "East Sea");
    game.PlaceToken(TokenType::HeavenlyHost, "Cove", 0).PlaceToken(TokenType::Consecrated, "Spa", 0);
    game.Play(PlaceConnectionTokenAction{MorvaneSeat, mill, bridge, ConnectionType::Road, TokenType::Roadblock});
    const auto tokens = [&] {
        // One name is collected per token in stored order, so two tokens in a city would give its
        // name twice, and ElementsAre also checks the order.
        std::vector<std::string> found;
        for (const auto& token : game.State().BlockingManager.NodeBlockers())
            found.push_back(token->BlockedNode().Data().Name);
        return found;
    };

    // The answers are used in the order they are asked for, so the storm has to come before the
    // roadblock.
    game.AdvanceTo(Night, RemoveNodeTokenAction{MorvaneSeat, TokenType::Storm, game.Node("West Sea")},
                   RemoveConnectionTokenAction{MorvaneSeat, TokenType::Roadblock, ConnectionType::Road, mill, bridge});
    EXPECT_THAT(tokens(), ElementsAre("Mill", "East Sea", "Cove", "Spa"));
    EXPECT_TRUE(game.State().BlockingManager.ConnectionBlockers().empty());

    game.AdvanceTo(Day);
    EXPECT_THAT(tokens(), ElementsAre("Mill", "East Sea", "Spa"));
    // At the next Dusk, naming the Consecrated token is refused as a corrupt log, although that
    // token does lie in Spa.
    EXPECT_THROW(game.AdvanceTo(Night, RemoveNodeTokenAction{MorvaneSeat, TokenType::Consecrated, game.Node("Spa")}),
                 CorruptLogError);
}

Task<> OpenWindow(GameState& state, GameController& controller)
{
    return CheckPlayableCards(EventPlayTriggers::Day, state, controller);
}

// With no cards about, the window closes without a question. Then seats 0 and 2 are asked and seat
// 1, with its Keepsake, is passed over. Seat 2's play starts another round, so seat 0 is asked
// again despite having declined, and the window closes only after both decline.
TEST(CardWindow, GoesRoundTheTableUntilEverybodyHasDeclined)
{
    Scenario game;
    game.Run(OpenWindow);
    EXPECT_EQ(game.AskedSeat(), NoSeat);

    const int card = game.Hunter(2).Holds("Second Wind").Give("Second Wind");
    game.Hunter(0).Holds("Second Wind");
    game.Hunter(1).Holds("Keepsake");
    game.Run(OpenWindow, Decline(0), InvokeEventCardsAction{2, {card}, EventPlayTriggers::Day}, Decline(0));
    EXPECT_EQ(game.AskedSeat(), 2);
    game.Answer(Decline(2));
    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_TRUE(game.Hunter(2)->FatalDamagePrevented);
}

// Seat 1 is the only one with something to play, so its own play ends the window instead of
// bringing the question back to it.
TEST(CardWindow, ClosesWhenNobodyButTheLastPlayerCouldGoOn)
{
    Scenario game;
    const int card = game.Hunter(1).Holds("Second Wind").Give("Second Wind");
    game.Run(OpenWindow, InvokeEventCardsAction{1, {card}, EventPlayTriggers::Day});
    EXPECT_EQ(game.AskedSeat(), NoSeat);
}

// A hunter who plays is asked again once the others decline, as seat 2 is in the first window
// test. Morvane is not: after seat 3 declines a second time the window closes.
TEST(CardWindow, GivesMorvaneNoSecondPlayWhenTheHuntersLetHisFirstPass)
{
    Scenario game;
    game.Hunter(3).Holds("Second Wind");
    const int card = game.Morvane().Holds("Second Wind").Give("Second Wind");
    game.Run(OpenWindow, Decline(3), InvokeEventCardsAction{MorvaneSeat, {card}, EventPlayTriggers::Day}, Decline(3));
    EXPECT_EQ(game.AskedSeat(), NoSeat);
}

// Second Wind makes the window open for seat 0; the answer then names the Tip-off from the same
// hand, which does not fit this window.
TEST(CardWindow, RefusesACardThatItDidNotOffer)
{
    Scenario game;
    const int card = game.Hunter(0).Holds("Second Wind").Give("Tip-off");
    EXPECT_THROW(game.Run(OpenWindow, InvokeEventCardsAction{0, {card}, EventPlayTriggers::Immediately}),
                 CorruptLogError);
}

// Version 30 asks a bitten hunter and hides the cards of an unbitten one. Version 5 also hides
// them, version 4 asks even the unbitten, and version 0 leaves the card revealed without asking.
// Where a question is open the card is still revealed, because nobody has answered yet.
TEST(RevealedCards, AreChosenByTheBittenAndHiddenByTheRest)
{
    struct Case
    {
        int SaveVersion;
        int Bites;
        bool Asked;
        bool StillRevealed;
    };
    for (const Case test : {Case{30, 0, false, false}, Case{30, 1, true, true}, Case{5, 0, false, false},
                            Case{4, 0, true, true}, Case{0, 1, false, true}})
    {
        Scenario game({.SaveVersion = test.SaveVersion});
        const ItemCardRef card(game.Hunter(0).Bitten(test.Bites).Give("Trinket"));
        game.Arrange([=](GameState& state) { card.GetCard(state).Reveal(); });
        game.Run([](GameState& state, GameController& controller) {
            return UpdateHunterRevealedCards(state.PlayerAt(0), state, controller);
        });
        EXPECT_EQ(game.AskedSeat() == 0, test.Asked) << test.SaveVersion;
        EXPECT_EQ(card.GetCard(game.State()).Revealed, test.StillRevealed) << test.SaveVersion;
    }
}
}
}
