#include "local_player/core/confirmations.h"

#include "app/storage/player_prefs.h"
#include "dialogs/game_dialogs.h"
#include "game_screen/hud/game_hud.h"
#include "local_player/core/player_context.h"
#include "runtime/enum.h"
#include "runtime/scope_exit.h"

namespace Crovask::Gameplay
{
bool Confirmations::ShouldConfirm(Confirmable action) const
{
    if (_context.State().Config.GameType == GameConfig::eGameType::Tutorial)
        return false;
    const App::IPlayerPrefs& preferences = _context.Preferences;
    return preferences.GetBool(fmt::format("Confirm{}", EnumName(action)), preferences.GetBool("ConfirmActions", true));
}

Task<bool> Confirmations::PlayerConfirmedAction(Confirmable action, std::string messageKey, LocaleParams titleParams)
{
    if (!ShouldConfirm(action))
        co_return true;

    SetWaiting(true);
    const ScopeExit answered([this] { SetWaiting(false); });
    co_return co_await _context.Dialogs.YesNo().ShowDialog(messageKey, titleParams);
}

void Confirmations::SetWaiting(bool waiting)
{
    _waitingOnActionConfirm = waiting;
    _context.Hud.seals()->SetIsPlayerConfirmingAction(waiting);
}
}
