/*
 * Subscribes to the named action for each input player and turns presses into `triggered`. An
 * unknown name fails on enabling, not at the first press. The selection is asked anew at each
 * press, since what lies in front may have changed.
 */
#include "dialogs/framework/dialog_shortcut.h"

#include "engine/input/input.h"
#include "engine/selection/selection.h"
#include "runtime/error.h"

namespace Crovask::Gameplay
{
void DialogShortcut::OnEnabled()
{
    const auto inputAction = Engine::FindInputAction(action().toStdString());
    Require(inputAction.has_value(), "There is no input action named \"{}\"", action());
    for (Engine::InputPlayer& player : Engine::Input::Current().Players())
    {
        _whileEnabled += player.Subscribe(*inputAction, Engine::ButtonEvent::JustPressed, [this] {
            if (Engine::Selection::Current().Admits(*this))
                Q_EMIT triggered();
        });
    }
}
}
