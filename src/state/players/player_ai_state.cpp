#include "state/players/player_ai_state.h"

#include "state/events/hunter_events.h"
#include "state/game_state.h"

namespace Crovask::Core
{
PlayerAIState::PlayerAIState(const Player& owner) : _owner(owner)
{
    if (owner.IsHunter())
        SubscribeToEvents();
}

void PlayerAIState::SubscribeToEvents()
{
    _subscriptions += Hideout::LocationCardRevealed.Subscribe([this](Hideout&) {
        ShouldRevaluateTarget = true;
        return Task<>::Completed();
    });
    _subscriptions += HunterEvents::PsychicBondUsed.Subscribe(this, &PlayerAIState::OnPsychicBondUsed);
    _subscriptions += GameState::OnHideoutAddedToTrail.Subscribe([this](bool, Hideout& hideout) {
        // The castle's card cannot be mistaken for another, even face down.
        if (const LocationData* location = hideout.LocationData(); location && location->IsCastleMorvane())
            ShouldRevaluateTarget = true;
        return Task<>::Completed();
    });
    _subscriptions += GameState::OnLastKnownMorvaneLocationUpdated.Subscribe([this] { ShouldRevaluateTarget = true; });
}

void PlayerAIState::OnPsychicBondUsed(const RegionData& region, bool morvaneIsInRegion)
{
    const CVKNode* target = _owner.TargetLocation();
    if (target && region.Contains(target->MetaData) != morvaneIsInRegion)
        ShouldRevaluateTarget = true;
}
}
