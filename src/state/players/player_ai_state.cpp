/*
 * Marks the hunters' records for a new choice of target when news of Morvane arrives.
 * ListenForNews hooks up four events. Three of them can mark all hunters at once, while news of a
 * psychic bond is first compared with each hunter's own marker.
 */
#include "state/players/player_ai_state.h"

#include "state/events/hunter_events.h"
#include "state/game_state.h"

namespace Crovask::Core
{
namespace
{
void ShouldAllRevaluate(GameState& state)
{
    for (Player& hunter : state.Hunters())
        hunter.AIState.ShouldRevaluateTarget = true;
}
}

// The handlers keep a reference to the state, so the subscriptions must not outlive it.
void PlayerAIState::ListenForNews(GameState& state, Subscriptions& subscriptions)
{
    subscriptions += Hideout::LocationCardRevealed.Subscribe([&state](Hideout&) {
        ShouldAllRevaluate(state);
        return Task<>::Completed();
    });
    subscriptions +=
        HunterEvents::PsychicBondUsed.Subscribe([&state](const RegionData& region, bool morvaneIsInRegion) {
            for (Player& hunter : state.Hunters())
                hunter.AIState.OnPsychicBondUsed(region, morvaneIsInRegion);
        });
    subscriptions += GameState::OnHideoutAddedToTrail.Subscribe([&state](bool, Hideout& hideout) {
        // The castle's card cannot be mistaken for another, even face down.
        if (const LocationData* location = hideout.LocationData(); location && location->IsCastleMorvane())
            ShouldAllRevaluate(state);
        return Task<>::Completed();
    });
    subscriptions += GameState::OnLastKnownMorvaneLocationUpdated.Subscribe([&state] { ShouldAllRevaluate(state); });
}

void PlayerAIState::OnPsychicBondUsed(const RegionData& region, bool morvaneIsInRegion)
{
    const CVKNode* target = _owner.TargetLocation();
    // Only news that contradicts the marker counts. A marker inside the region while Morvane is
    // not there gives true != false and sets the flag; a marker outside it gives false != false
    // and changes nothing. Without a marker the flag stays as it was.
    if (target && region.Contains(target->MetaData) != morvaneIsInRegion)
        ShouldRevaluateTarget = true;
}
}
