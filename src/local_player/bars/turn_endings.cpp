/*
 * Handles the two endings that do more than refresh the seals: a rest is reported in a dialog
 * first, and a pass may move the game on.
 */
#include "local_player/bars/turn_endings.h"

#include "dialogs/game_dialogs.h"

namespace Crovask::Gameplay
{
Task<> TurnEndings::RestActionComplete(int idx)
{
    const LocaleParams outcome{Context().PlayerParam(idx), {"{health}", State().PlayerAt(idx).Health()}};
    co_await Dialogs().Ok().ShowOkDialog("ui_actions_rest", "ui_rest_complete", outcome);
    co_await RefreshSeals();
}

Task<> TurnEndings::PassAction(int idx)
{
    // While the seat still has actions left, a pass changes nothing here.
    return State().PlayerFinishedActions(idx) ? GoToNextPlayer() : Task<>::Completed();
}

Task<> TurnEndings::RefreshSeals()
{
    UIEvents::OnRequestSealHighlightUpdate();
    return Task<>::Completed();
}
}
