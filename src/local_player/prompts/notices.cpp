#include "local_player/prompts/notices.h"

#include "dialogs/game_dialogs.h"

namespace Crovask::Gameplay
{
Task<> Notices::RunOkDialog(std::string titleKey, std::string descriptionKey, std::string descriptionParamName,
                            std::vector<std::string> descriptionParamKeys)
{
    // A trade that waits on the other machine holds the game, so a notice in front of it comes after the answer.
    Dialogs().EndTradeWaiting();
    if (descriptionParamName.empty())
        return Dialogs().Ok().ShowOkDialog(titleKey, descriptionKey);
    return Dialogs().Ok().ShowOkDialog(titleKey, descriptionKey,
                                       {{descriptionParamName, Context().ListOf(descriptionParamKeys)}});
}

Task<> Notices::RunOkDialog(std::string titleKey, LocaleParam titleParam, std::string descriptionKey,
                            std::vector<LocaleParam> descriptionParams)
{
    return Dialogs().Ok().ShowOkDialog(titleKey, titleParam, descriptionKey, descriptionParams);
}

Task<> Notices::RunOkDialog(std::string titleKey, std::vector<NoticeLine> descriptionParamList)
{
    std::string description;
    for (const NoticeLine& line : descriptionParamList)
        description += Context().Text(line.TextKey, {{line.ParamName, Context().Text(line.Value)}}) + '\n';
    return Dialogs().Ok().ShowOkDialogPrelocalised(Context().Text(titleKey), description);
}

Task<> Notices::RunDamagePreventedDialog(int damage, Player& player)
{
    return Dialogs().Ok().ShowOkDialog("ui_damage_prevented_title", "ui_damage_prevented",
                                       {{"{n}", damage}, Context().PlayerParam(player)});
}

Task<> Notices::RunDamagedDialog(Player& player)
{
    return Dialogs().Ok().ShowOkDialog("ui_damaged_title", Context().PlayerParam(player), "ui_damaged_msg",
                                       {{"{health}", player.Health()}});
}

Task<> Notices::RunHospitalisedDialog(Player& player)
{
    return Dialogs().Ok().ShowOkDialog("hospital", "ui_hospitalised", {Context().PlayerParam(player)});
}

Task<> Notices::RunDehospitalisedDialog(Player& player)
{
    return Dialogs().Ok().ShowOkDialog("hospital", "ui_dehospitalised", {Context().PlayerParam(player)});
}

Task<> Notices::RunBiteRemovedDialog(Player& player)
{
    return Dialogs().Ok().ShowOkDialog("ui_bite_removed_title", "ui_bite_removed",
                                       {Context().PlayerParam(player), {"{n}", player.BiteCount()}});
}
}
