#pragma once

#include "actions/actions.h"
#include "support/scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The words in which the tests of the actions tell their stories.

namespace Crovask::Tests
{
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Names = std::vector<std::string>;

inline constexpr AdvancedRules WithPowers{.PowerCardsConfig = AdvancedRules::PowerCards::All};
inline constexpr AdvancedRules WithLairs{.Lairs = true};

/// Matches a function that fails with this in its message.
inline auto FailsWith(const std::string& text)
{
    return testing::ThrowsMessage<std::exception>(HasSubstr(text));
}

/// Notes the steps whose order or presence the rules decide.
class WatchingView : public ScriptedView
{
public:
    Task<> MovePlayer(int idx, const Path& path, ConnectionType type) override;
    Task<> GoToNextPlayer() override;

    /// Such as "Road Port-Cove".
    Names Walks;
    int TurnsPassed = 0;
};

int NodeOf(Scenario& game, int seat);
MoveByRoad ByRoad(Scenario& game, int seat, std::string_view to);
MoveByRail ByRail(Scenario& game, int seat, std::string_view to, ConnectionType colour);
MorvaneMoveByRoad Prowl(Scenario& game, std::string_view to, int encounterId = NullCardID);
MorvaneUsePowerCardAction UsePower(Scenario& game, std::string_view power, std::optional<CardRef> companion = {});
/// No cards decline.
InvokeEncounterCardsAction Ambush(Scenario& game, std::string_view location, int seat, std::vector<int> encounterIds);
SearchAction Search(Scenario& game, int seat);

/// As a view does before its player confirms a move: the piece goes there, on this machine only, and he does not.
void WalkPieceAhead(Scenario& game, int seat, std::string_view location);

/// A full trail, so that Morvane's next move, from the Gorge, pushes the Harbour off it.
void LayFullTrail(Scenario& game);

/// The names of the cards on the trail, newest first, or of the lairs.
Names CardsOn(Scenario& game, const std::vector<HideoutPtr>& spaces);
Names TrailOf(Scenario& game);
Hideout& SpaceAt(Scenario& game, std::string_view location);

template <class Cards>
Names NamesOf(Scenario& game, const Cards& cards)
{
    Names names;
    for (const CardRef card : cards)
        names.push_back(card.GetCard(game.State()).BaseData()->Name);
    return names;
}

/// Puts a card that lasts for a phase into play, as if hunter 2 had drawn it.
void BringIntoPlay(Scenario& game, std::string_view event);
}
