#pragma once

#include "runtime/event.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// What the computer notes for a seat between its decisions. It is neither hashed nor saved: a replay rebuilds it.
class PlayerAIState
{
public:
    /// A hunter's record listens for news of Morvane for as long as it lives. Morvane's never changes.
    explicit PlayerAIState(const Player& owner);
    PlayerAIState(const PlayerAIState&) = delete;
    PlayerAIState& operator=(const PlayerAIState&) = delete;

    /// Something has been learnt since the hunter's marker was placed. Placing a new marker clears it.
    bool ShouldRevaluateTarget = false;

private:
    void SubscribeToEvents();
    void OnPsychicBondUsed(const RegionData& region, bool morvaneIsInRegion);

    const Player& _owner;
    Subscriptions _subscriptions;
};
}
