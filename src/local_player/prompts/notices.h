#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// What whoever holds the device is told, and acknowledges.
class Notices : public virtual ViewTopic
{
public:
    Task<> RunOkDialog(std::string titleKey, std::string descriptionKey, std::string descriptionParamName,
                       std::vector<std::string> descriptionParamKeys) override;
    Task<> RunOkDialog(std::string titleKey, LocaleParam titleParam, std::string descriptionKey,
                       std::vector<LocaleParam> descriptionParams) override;
    Task<> RunOkDialog(std::string titleKey, std::vector<NoticeLine> descriptionParamList) override;
    Task<> RunDamagePreventedDialog(int damage, Player& player) override;
    Task<> RunDamagedDialog(Player& player) override;
    Task<> RunHospitalisedDialog(Player& player) override;
    Task<> RunDehospitalisedDialog(Player& player) override;
    Task<> RunBiteRemovedDialog(Player& player) override;
};
}
