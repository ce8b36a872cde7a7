/*
 * Builds actions from place and card names, so that tests need no numbers, and arranges or reads
 * the state of a Scenario. The builders only return an action; it takes effect when the test plays
 * it. WatchingView records the walks and turn changes it is told of and finishes at once.
 */
#include "actions/stories.h"

#include "runtime/enum.h"
#include "runtime/error.h"
#include "state/sequences.h"

namespace Crovask::Tests
{
Task<> WatchingView::MovePlayer(int, const Path& path, ConnectionType type)
{
    const auto places = Select(path.Nodes, [](const CVKNode* node) { return node->Data().Name; });
    Walks.push_back(fmt::format("{} {}", EnumName(type), fmt::join(places, "-")));
    return Task<>::Completed();
}

Task<> WatchingView::GoToNextPlayer()
{
    ++TurnsPassed;
    return Task<>::Completed();
}

int NodeOf(Scenario& game, int seat)
{
    return game.State().PlayerAt(seat).RequireLocation().ID;
}

MoveByRoad ByRoad(Scenario& game, int seat, std::string_view to)
{
    // The starting node is read now, so an action built before the piece moves keeps the old
    // start.
    return {seat, NodeOf(game, seat), game.Node(to), true};
}

MoveByRail ByRail(Scenario& game, int seat, std::string_view to, ConnectionType colour)
{
    return {seat, NodeOf(game, seat), game.Node(to), colour, true, true};
}

MorvaneMoveByRoad Prowl(Scenario& game, std::string_view to, int encounterId)
{
    return {MorvaneSeat, NodeOf(game, MorvaneSeat), game.Node(to), EncounterCardRef(encounterId), true};
}

MorvaneUsePowerCardAction UsePower(Scenario& game, std::string_view power, std::optional<CardRef> companion)
{
    return {MorvaneSeat, game.Card(power).ID, companion};
}

InvokeEncounterCardsAction Ambush(Scenario& game, std::string_view location, int seat, std::vector<int> encounterIds)
{
    if (encounterIds.empty())
        encounterIds = {NullCardID};
    // The last two arguments are the mature effect, off, and the ambush, on. The location must
    // already hold a hideout, or SpaceAt fails.
    return {MorvaneSeat, encounterIds, SpaceAt(game, location).LocationCardRef.ID, {seat}, false, true};
}

SearchAction Search(Scenario& game, int seat)
{
    return {seat, NodeOf(game, seat)};
}

void WalkPieceAhead(Scenario& game, int seat, std::string_view location)
{
    // Sets only the path finder's node; NodeOf reads the player's location and is unaffected.
    game.State().PlayerAt(seat).PathFinder.SetNode(&game.State().RequireNode(game.Node(location)));
}

void LayFullTrail(Scenario& game)
{
    game.Trail({"Gorge", "Bridge", "Mill", "Village", "Cove", "Harbour"});
}

Names CardsOn(Scenario& game, const std::vector<HideoutPtr>& spaces)
{
    return NamesOf(game, Select(spaces, &Hideout::LocationCardRef));
}

Names TrailOf(Scenario& game)
{
    return CardsOn(game, game.State().LocationTrail);
}

Hideout& SpaceAt(Scenario& game, std::string_view location)
{
    const HideoutPtr space = game.State().TryGetHideout(game.State().RequireNode(game.Node(location)).MetaData);
    Require(space != nullptr, "Morvane has no hideout at {}", location);
    // The local pointer ends here, so the reference is good only while the game keeps this
    // hideout.
    return *space;
}

void BringIntoPlay(Scenario& game, std::string_view event)
{
    game.Play(InvokeEventCardAction(2, game.Hunter(2).Give(event), EventPlayTriggers::Immediately));
}
}
