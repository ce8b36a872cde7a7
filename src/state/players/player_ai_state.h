#pragma once

#include "runtime/event.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// What the computer notes for a seat between its decisions. It is neither hashed nor saved: a replay rebuilds it.
class PlayerAIState
{
public:
    explicit PlayerAIState(const Player& owner) : _owner(owner) {}
    PlayerAIState(const PlayerAIState&) = delete;
    PlayerAIState& operator=(const PlayerAIState&) = delete;

    /// Keeps the hunters' records up to date with news of Morvane for as long as the subscriptions live; Morvane's
    /// never changes. Each kind of news is one subscription that tells the hunters in seat order, not one for each
    /// hunter: every game makes them.
    static void ListenForNews(GameState& state, Subscriptions& subscriptions);

    /// Something has been learnt since the hunter's marker was placed. Placing a new marker clears it.
    bool ShouldRevaluateTarget = false;

private:
    void OnPsychicBondUsed(const RegionData& region, bool morvaneIsInRegion);

    const Player& _owner;
};
}
