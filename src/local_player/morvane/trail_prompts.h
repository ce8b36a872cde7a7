#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// What becomes of the trail, the lairs and the encounters on them. Morvane also moves outside his phase, so a question
/// that shows his secrets borrows the device first.
class TrailPrompts : public virtual ViewTopic
{
public:
    Task<> RunMorvaneChooseAmbushDialog(HideoutPtr hideout, HideoutPtr hideHideout) override;
    Task<> ChooseSearchedEncounterCardOrder(int playerIdx, std::vector<EncounterCardRef> encounters,
                                            int locationId) override;
    Task<> MorvanePlaceEncounterOnHideout(int hideoutIdx, bool hideoutIsLair) override;
    Task<> MorvaneChooseConvertToLair(HideoutPtr hideout) override;
    Task<> MorvaneChooseClearLairs(int minSelected) override;
    Task<> MorvaneChoosePlaceRumourToken() override;
    Task<> MorvaneChooseMaturedEncounterCardOrder() override;
    Task<> MorvaneChooseEventCardFromDiscard(std::vector<EventCardRef> cards) override;
    Task<> MorvaneChooseNodeResolveEffects(EncounterCardRef cardToResolve, NodeList filteredNodes,
                                           std::string selectPurposeKey) override;

private:
    LocaleParam HideoutParam(const Hideout& hideout) const;
};
}
