#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// The players, cities and trail spaces at which a card is aimed.
class TargetPrompts : public virtual ViewTopic
{
public:
    Task<> ChooseEventCardPlayerTargets(int idx, PlayerList playerChoices, int maxChoices, bool optional) override;
    Task<> ChooseEventCardCityTargets(int idx, int choices, std::string selectPurposeKey,
                                      std::vector<const LocationData*> exclusions) override;
    Task<> ChooseEventCardTrailTargets(int idx, int minSelected, int maxSelected,
                                       std::vector<HideoutPtr> locations) override;
};
}
