/*
 * Raises the exit request in quit mode on yes, without closing the dialog itself; no only closes
 * the dialog and requests nothing.
 */
#pragma once

#include "dialogs/framework/simple_dialogs.h"
#include "state/events/game_events.h"

namespace Crovask::Gameplay
{
/// Asks whether to leave the game.
class ConfirmQuitRoot : public SimpleAnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ConfirmQuitRootBase)

public:
    using SimpleAnimatedDialog::SimpleAnimatedDialog;

    Q_INVOKABLE void YesButtonPressed() { Core::GameEvents::RequestGameExit(Core::GameEvents::ExitMode::Quit); }
    Q_INVOKABLE void NoButtonPressed() { Close(); }
};
}
