/*
 * Plays one scripted game through real actions, twice, and compares the hashes after each action.
 * It also checks that a game lets go of everything: PlayEightDays hands back weak pointers, and
 * once its Scenario is gone they must have expired and the events must have no listeners.
 */
#include "actions/actions.h"
#include "state/bare_game.h"
#include "state/events/debugging_events.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
// Only weak pointers are kept, because shared ones would themselves keep the game's parts alive
// and spoil the check.
struct Chronicle
{
    std::vector<std::uint32_t> Hashes;
    /// What the game still held when it was put away.
    std::vector<std::weak_ptr<const void>> Belongings;
};

template <class... Events>
int CountHeard(const Events&... events)
{
    // Each event counts as 0 or 1, however many listeners it has.
    return (events.HasSubscribers() + ...);
}

/// The events that a game's own parts listen to.
int CountEventsHeard()
{
    // The events are shared by the games in a process, so a listener left behind by one game would
    // hear the next.
    return CountHeard(Turn::OnPhaseChanged, Turn::OnPhaseEnd, GameState::OnHideoutAddedToTrail,
                      GameState::OnLastKnownMorvaneLocationUpdated, Hideout::LocationCardRevealed,
                      HunterEvents::PsychicBondUsed, MorvaneEvents::RequestReveal, MorvaneEvents::RequestHide,
                      DebuggingEvents::PlayerDebuggingOptionsUpdated);
}

template <class... Answers>
void MoveMorvane(Scenario& game, std::string_view to, Answers... answers)
{
    // Morvane's phase must come first, since the move belongs to it. The answers are for the
    // questions that the move raises, in the order given.
    game.AdvanceTo(TimePhase::Morvane);
    const EncounterCardRef harmless(game.Morvane().Give("Cobwebs"));
    game.Play(MorvaneMoveByRoad(MorvaneSeat, game.Morvane()->Location->ID, game.Node(to), harmless, true),
              std::move(answers)...);
}

/// Morvane tours the east while the hunters' guide dogs his steps. His first hideout becomes a lair, and the game is
/// put away on the eighth day with an event still waiting for the night.
Chronicle PlayEightDays()
{
    Scenario game({.Seed = 8, .Rules = {.Lairs = true}});
    const GameState& state = game.State();
    game.Trail({"Quay"}).PlaceToken(TokenType::Consecrated, "Cove", 0);
    game.Play(InvokeEventCardAction(0, game.Hunter(0).Give("Guide"), EventPlayTriggers::Immediately));

    // With Quay these five stops make a trail of six, so the next move pushes Quay off its end.
    for (const char* stop : {"Outpost", "Mine", "Castle", "Gorge", "Bridge"})
        MoveMorvane(game, stop);
    const int guard = game.Morvane().Give("Wolves");
    // The argument is evaluated before the move starts, so back() is still Quay. The Wolves then
    // go into the new lair.
    MoveMorvane(game, "Ford", ConvertHideoutToLairAction(MorvaneSeat, state.LocationTrail.back()),
                PlaceEncounterCardAction(MorvaneSeat, guard, 0, true));
    // The null hideout declines the offer, so Quay remains the only lair. This is the seventh
    // move, and the next day is the eighth.
    MoveMorvane(game, "Spa", ConvertHideoutToLairAction(MorvaneSeat, nullptr));

    game.AdvanceTo(TimePhase::Day);
    const EventCardRef longNight(game.Hunter(1).Give("Long Night"));
    game.Play(InvokeEventCardAction(1, longNight.ID, EventPlayTriggers::Immediately));

    EXPECT_EQ(std::pair(state.Turn.DayNum, state.Despair), std::pair(8, 1));
    EXPECT_EQ(state.Lairs.at(0)->ToString(), "Quay with Wolves");
    EXPECT_EQ(state.LastKnownMorvaneLocationNode()->Name, "Mine");
    // Nine is the full list in CountEventsHeard. It proves that the game did listen, without which
    // the later count of 0 would mean nothing.
    EXPECT_EQ(CountEventsHeard(), 9);

    // The weak pointers are taken while the game is alive; the Scenario is destroyed as the
    // function returns.
    return {Select(game.Record().ActionLog.Actions(), &GameActionLog::ActionLogEntry::ResultingHash),
            {state.LocationTrail.front(), state.Lairs.at(0), state.BlockingManager.NodeBlockers().at(0),
             longNight.GetCard(state).InPlayTracker, game.Record().ActionLog.Actions().back().Action}};
}

TEST(EightDays, GiveTheSameHashesTwiceAndLeaveNothingBehind)
{
    const Chronicle first = PlayEightDays();
    EXPECT_EQ(CountEventsHeard(), 0);
    EXPECT_TRUE(std::ranges::all_of(first.Belongings, &std::weak_ptr<const void>::expired));

    EXPECT_EQ(PlayEightDays().Hashes, first.Hashes);
    // Playing twice shows only that the game is repeatable. The fixed number also catches a change
    // of the rules that alters both games alike.
    EXPECT_EQ(first.Hashes.back(), 3257186993U);
}
}
}
