#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// Shows how the game goes: the clock, the influence, the trail, the hands and the victory.
class ProgressDisplay : public virtual ViewTopic
{
public:
    Task<> UpdatePhase(bool switchPlayer) override;
    Task<> UpdateDayOfWeek() override;
    Task<> UpdateInfluenceIfRequired(bool animated) override;

    void UpdateTrail() override;
    Task<> UpdateHideout(HideoutPtr hideout) override;
    void UpdateEncounterCardsOnHideout(HideoutPtr hideout) override;
    void ShowLairDialog() override;
    Task<> PostHandChange(Player& player) override;

    Task<> DoMorvaneVictory() override;
    Task<> DoHunterVictory() override;

private:
    Task<> CombatUpdateInfluenceIfRequired();
};
}
