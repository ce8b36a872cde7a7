#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// The questions and notices about what has befallen a hunter.
class HunterStatus : public virtual ViewTopic
{
public:
    Task<> HunterChooseDelay(int idx, bool forCombat) override;
    Task<> RunBecomeDelayedDialog(int idx) override;
    Task<> RunBecomeUndelayedActionDialog(int idx) override;
    Task<> RunPsychicBondResult(const RegionData& region, bool morvaneThere) override;
};

/// Whether the hunter's action is settled for him: he is defeated or delayed, or the bats carry him off.
bool HasForcedAction(const Player& hunter, const GameState& state);

/// Tells him so, and takes that action.
Task<> TakeForcedAction(PlayerContext& context, const Player& hunter);
}
