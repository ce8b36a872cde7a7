/*
 * Checks what a player's state goes through in play: cards changing hands, wounds and bites, the
 * return to a hospital, when Morvane's piece shows, and what the computer's hunters make of news
 * about him. The helpers at the top build steps that a scenario runs against its own state, and
 * the actions passed along with a step answer the choices it asks for. Simpler cases skip the
 * scenario and call the player or the hand directly, taking the result of the task at once.
 */
#include "actions/actions.h"
#include "controller/morvane_markers.h"
#include "runtime/files.h"
#include "state/bare_game.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "support/scenario.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <regex>

namespace Crovask::Tests
{
namespace
{
// Drops the result of the inner call, so that the step is a plain task. The player is held by
// reference across the wait and must outlive it, as one inside the game state does.
Task<> TakeDamage(Player& player, int amount)
{
    co_await player.TakeDamage(amount);
}

// The seat and amount are captured by value, because the step runs after this function has
// returned.
auto Damage(int seat, int amount)
{
    return [=](GameState& state, GameController&) { return TakeDamage(state.PlayerAt(seat), amount); };
}

auto Bite(int seat)
{
    return [=](GameState& state, GameController&) { return state.PlayerAt(seat).Bite(); };
}

std::string ToText(const GameActionLog::ActionLogEntry& entry)
{
    return entry.Action->ToString();
}

bool IsHospitalChoice(const GameActionLog::ActionLogEntry& entry)
{
    return IsA<SelectHunterHospitalAction>(*entry.Action);
}

auto GoToHospital(int seat)
{
    return [=](GameState& state, GameController&) { return state.PlayerAt(seat).MoveToNearestHospitalIfRequired(); };
}

TEST(Hands, AnExchangeMovesOnlyCardsThatTheGiverHolds)
{
    PlayerHand giver({ItemCardRef(1), ItemCardRef(2), ItemCardRef(3)}, {});
    PlayerHand receiver({ItemCardRef(4)}, {});
    // Card 9 is not held and the second 3 has already gone, so both are passed over. The receiver
    // gets 3 and then 1, in the order asked for and not in the order held.
    giver.ExchangeItemCards({ItemCardRef(3), ItemCardRef(9), ItemCardRef(1), ItemCardRef(3)}, receiver);
    EXPECT_EQ(CardIdsOf(giver.ItemCards), std::vector{2});
    EXPECT_EQ(CardIdsOf(receiver.ItemCards), (std::vector{4, 3, 1}));
}

TEST(Hands, MorvaneDrawsUpToFiveOrUntilNoEncounterIsLeft)
{
    const BareGame game;
    NullUIDelegate view;
    MorvaneHand& hand = game->MorvanePlayer().MorvaneHand();
    hand.ReplenishEncounterCards(*game, view).Result();
    EXPECT_EQ(CardIdsOf(hand.EncounterCards), (std::vector{0, 1, 2, 3, 4}));

    // The deck holds one card and the discard pile one more. The draw takes 5, turns to the
    // discard for 0 and must then stop at two cards instead of waiting for a fifth.
    hand.EncounterCards.clear();
    game->EncounterCards.Deck.Cards = {EncounterCardRef(5)};
    game->EncounterCards.DiscardToFront(EncounterCardRef(0));
    hand.ReplenishEncounterCards(*game, view).Result();
    EXPECT_EQ(CardIdsOf(hand.EncounterCards), (std::vector{5, 0}));
}

TEST(Health, ADefeatedHunterLeavesTheBoardAndFeedsMorvanesInfluenceOnce)
{
    Scenario game;
    game.Arrange([](GameState& state) { state.Despair = 2; });
    // The first blow exceeds his health, which stops at 0. The second strikes a hunter already
    // defeated and must not raise the influence again.
    game.Run(Damage(0, 99)).Run(Damage(0, 1));
    EXPECT_EQ(game.Hunter(0).Health(), 0);
    EXPECT_FALSE(game.Hunter(0)->IsVisible());
    EXPECT_EQ(game.State().Influence, 4);
}

TEST(Health, APreventionCancelsTheNextBlowOfAnySize)
{
    const BareGame game;
    Player& hunter = game->Players[0];
    hunter.FatalDamagePrevented = true;
    // The prevention is spent on this blow although 1 would not have been fatal. The next one
    // counts, 10 - 3 = 7, and healing by 5 then stops at the starting health instead of reaching
    // 12.
    EXPECT_FALSE(hunter.TakeDamage(1).Result());
    EXPECT_TRUE(hunter.TakeDamage(3).Result());
    EXPECT_EQ(hunter.Health(), 7);

    hunter.IncreaseHealth(5).Result();
    EXPECT_EQ(hunter.Health(), hunter.StartingHealth());
}

TEST(Health, ACardPlayedInTimeStopsABite)
{
    Scenario game;
    const int talisman = game.Hunter(1).Give("Talisman");
    game.Run(Bite(0), InvokeEventCardsAction(1, {talisman}, EventPlayTriggers::PreBite),
             SelectEventCardPlayerTargetAction(1, {0}));
    EXPECT_EQ(game.Hunter(0).Bites(), 0);
    // The prevention must be used up by the bite it stopped, or it would stop the next one as
    // well.
    EXPECT_FALSE(game.Hunter(0)->BitePrevented);
}

TEST(Hospital, TakesInAHunterBittenOnceTooOftenAndEmptiesHisHands)
{
    Scenario game;
    game.Hunter(0).StartsAt("Ford").Bitten(1).Wounded(3).Holds("Trinket").Holds("Keepsake");
    game.Run(GoToHospital(0));
    EXPECT_EQ(game.Hunter(0).Location(), "Ford") << "he is not defeated yet";

    game.Run(Bite(0)).Run(GoToHospital(0));
    const Player& hunter = *game.Hunter(0);
    EXPECT_EQ(game.Hunter(0).Location(), "Spa");
    EXPECT_TRUE(hunter.InHospital && hunter.IsVisible());
    EXPECT_EQ(std::pair(hunter.Health(), hunter.BiteCount()), std::pair(10, 0));
    EXPECT_TRUE(hunter.Hand().ItemCards.empty() && hunter.Hand().EventCards.empty());
    // Spa alone is nearest to Ford, so Morvane is not asked and no choice reaches the log.
    EXPECT_TRUE(game.Logged<SelectHunterHospitalAction>().empty());
}

TEST(Hospital, MorvaneChoosesBetweenTwoThatAreEquallyNear)
{
    Scenario game;
    game.Hunter(0).StartsAt("Junction");
    // Spa and Market are equally near to Junction, so the step waits for the choice passed along
    // with it.
    game.Run(Damage(0, 99)).Run(GoToHospital(0), SelectHunterHospitalAction(MorvaneSeat, game.Node("Spa")));
    EXPECT_EQ(game.Hunter(0).Location(), "Spa");
}

TEST(Hospital, MorvaneCannotChooseAPlaceThatWasNotOffered)
{
    Scenario game;
    game.Hunter(0).StartsAt("Junction");
    game.Run(Damage(0, 99));
    EXPECT_ANY_THROW(game.Run(GoToHospital(0), SelectHunterHospitalAction(MorvaneSeat, game.Node("Castle"))));
}

TEST(Hospital, ASaveThatEndsWithMorvanesChoiceFinishesTheReturnOnceResumed)
{
    Scenario game;
    game.Hunter(0).StartsAt("Junction").Holds("Trinket");
    game.Run(Damage(0, 99)).Run(GoToHospital(0), SelectHunterHospitalAction(MorvaneSeat, game.Node("Spa")));
    const std::vector<std::string> before = Select(game.Record().ActionLog.Actions(), &ToText);
    // The position of the choice in the log. Keeping choice + 1 actions makes it the last one
    // saved, so the resumed game has to finish the move, the hospital stay and the loss of cards
    // by itself, and write the same log again.
    const int choice = IndexOf(Select(game.Record().ActionLog.Actions(), &IsHospitalChoice), true);

    game.ResumeAfter(choice + 1);
    EXPECT_EQ(game.Hunter(0).Location(), "Spa");
    EXPECT_TRUE(game.Hunter(0)->InHospital);
    EXPECT_TRUE(game.Hunter(0)->Hand().ItemCards.empty());
    EXPECT_EQ(Select(game.Record().ActionLog.Actions(), &ToText), before);
}

TEST(Hospital, OneThatCannotBeReachedIsNotTheNearest)
{
    // Leaves Spa with its railways only, which the wounded do not take.
    const TempFolder folder;
    // Excluding braces keeps a match inside one innermost object, so a neighbouring connection is
    // not swallowed. The comma goes with the entry, which leaves the list valid JSON.
    const std::regex roadToSpa(R"re(\{[^{}]*"Spa"[^{}]*"Road"[^{}]*\},)re");
    for (const DataFile& file : ReadDataFiles(TestDataFolder() / "rules"))
        WriteFileSafely(folder.Path() / file.Name,
                        file.Name == "map.json" ? std::regex_replace(file.Text, roadToSpa, "") : file.Text);

    Scenario game({.Content = folder.Path()});
    game.Hunter(0).StartsAt("Ford");
    game.Run(Damage(0, 99)).Run(GoToHospital(0));
    EXPECT_EQ(game.Hunter(0).Location(), "Market");
}

TEST(Visibility, MorvaneShowsOnlyToHisOwnPlayerInHisPhaseOrOnceRevealed)
{
    Scenario game({.Phase = TimePhase::Morvane});
    Player& morvane = *game.Morvane();
    morvane.Select(true, false);
    EXPECT_TRUE(morvane.PathFinder.IsVisible());
    morvane.Unselect();
    EXPECT_FALSE(morvane.PathFinder.IsVisible());

    // The request carries no game or player, yet it must reach the running one. It shows him
    // although he is no longer selected.
    MorvaneEvents::OnRequestReveal().Result();
    EXPECT_TRUE(morvane.PathFinder.IsVisible());
    MorvaneEvents::OnRequestHide().Result();
    EXPECT_FALSE(morvane.PathFinder.IsVisible());
}

TEST(Visibility, MorvaneStaysOnTheMapOfAMachineWhereOnlyHisPlayerSits)
{
    // The hunters are played remotely in the first setting and by the computer in the second. In
    // both nobody at this machine needs him hidden, so ending his selection leaves him in view.
    for (const ScenarioOptions& options :
         {ScenarioOptions{.Remote = {0, 1, 2, 3}, .LeadsRoom = false}, ScenarioOptions{.Computer = {0, 1, 2, 3}}})
    {
        Scenario game(options);
        Player& morvane = *game.Morvane();
        morvane.Unselect();
        EXPECT_TRUE(morvane.PathFinder.IsVisible()) << "while the hunters play";
        morvane.RemoveFromBoard();
        EXPECT_FALSE(morvane.PathFinder.IsVisible()) << "off the board";
    }
}

TEST(Visibility, TheComputersMorvaneStaysHiddenOnHisOwnTurn)
{
    Scenario game({.Phase = TimePhase::Morvane, .Computer = {MorvaneSeat}});
    game.Morvane()->Select(true, false);
    EXPECT_FALSE(game.Morvane()->IsVisible());
}

TEST(Knowledge, ABondUnsettlesOnlyAHunterWhoseMarkerItContradicts)
{
    Scenario game;
    GameState& state = game.State();
    // Mine lies in region 2, which the bond below confirms, so hunter 0 keeps his plan. Spa lies
    // in another region, so the marker of hunter 1 is contradicted and he must think again.
    game.Controller().Markers().PlaceMorvaneLocationMarker(0, state.RequireNode(game.Node("Mine"))).Result();
    game.Controller().Markers().PlaceMorvaneLocationMarker(1, state.RequireNode(game.Node("Spa"))).Result();
    state.Players[2].AIState.ShouldRevaluateTarget = false;

    HunterEvents::OnPsychicBondUsed(state.Pathfinding.GetRegionForRegionIndex(2), true);
    EXPECT_FALSE(state.Players[0].AIState.ShouldRevaluateTarget);
    EXPECT_TRUE(state.Players[1].AIState.ShouldRevaluateTarget);
    EXPECT_FALSE(state.Players[2].AIState.ShouldRevaluateTarget) << "who has no marker";
}
}
}
