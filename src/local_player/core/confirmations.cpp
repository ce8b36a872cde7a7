/*
 * Decides from the preferences whether an action needs a yes first, and asks for it.
 * PlayerConfirmedAction raises a flag for as long as its question is open. Withdraw goes by that
 * flag, because the same yes/no dialog also serves other questions, which it must leave alone.
 */
#include "local_player/core/confirmations.h"

#include "app/storage/player_prefs.h"
#include "dialogs/game_dialogs.h"
#include "game_screen/hud/game_hud.h"
#include "local_player/core/player_context.h"
#include "runtime/scope_exit.h"

namespace Crovask::Gameplay
{
namespace
{
using Keys = ConfirmationKeys;

const char* KeyOf(Confirmable action)
{
    switch (action)
    {
    case Confirmable::StartingLocation: return Keys::CONFIRM_STARTING_LOCATION_PREF_KEY;
    case Confirmable::CharacterMovement: return Keys::CONFIRM_CHARACTER_MOVEMENT_PREF_KEY;
    case Confirmable::Pass: return Keys::CONFIRM_PASS_PREF_KEY;
    case Confirmable::ReserveTicket: return Keys::CONFIRM_RESERVE_TICKET_PREF_KEY;
    case Confirmable::Rest: return Keys::CONFIRM_REST_PREF_KEY;
    case Confirmable::Search: return Keys::CONFIRM_SEARCH_PREF_KEY;
    case Confirmable::Supply: return Keys::CONFIRM_SUPPLY_PREF_KEY;
    case Confirmable::Trade: return Keys::CONFIRM_TRADE_PREF_KEY;
    }
    return Keys::CONFIRM_ACTION_PREF_KEY;
}
}

bool Confirmations::ShouldConfirm(Confirmable action) const
{
    if (_context.State().Config.GameType == GameConfig::eGameType::Tutorial)
        return false;
    const App::IPlayerPrefs& preferences = _context.Preferences;
    // The action's own key wins, then the general one, then true. With "ConfirmActions" off and
    // "ConfirmRest" never set, a rest is not questioned; with "ConfirmRest" on, it is.
    return preferences.GetBool(KeyOf(action), preferences.GetBool(Keys::CONFIRM_ACTION_PREF_KEY, true));
}

Task<bool> Confirmations::PlayerConfirmedAction(Confirmable action, std::string messageKey, LocaleParams titleParams)
{
    // Beneath the notice that the room is gone for good nothing goes ahead, and no question opens to say it might.
    if (_context.IsRoomLost())
        co_return false;
    if (!ShouldConfirm(action))
        co_return true;

    SetWaiting(true);
    // Lowers the flag however the wait ends, also by an exception.
    const ScopeExit answered([this] { SetWaiting(false); });
    co_return co_await _context.Dialogs.YesNo().ShowDialog(messageKey, titleParams);
}

void Confirmations::Withdraw()
{
    if (_waitingOnActionConfirm)
        _context.Dialogs.YesNo().Withdraw();
}

void Confirmations::SetWaiting(bool waiting)
{
    // The flag and the seals change together, so they cannot disagree about an open question.
    _waitingOnActionConfirm = waiting;
    _context.Hud.seals()->SetIsPlayerConfirmingAction(waiting);
}
}
