/*
 * Follows the key through an event filter on the stage's window, keeping one flag for whether it
 * is down.
 */
#include "game_screen/cards/right_shift_key.h"

#include "engine/stage.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace Crovask::Gameplay
{
namespace
{
/// The window system's symbol for the key.
constexpr quint32 RightShiftSymbol = 0xffe2;
}

RightShiftKey::RightShiftKey()
{
    Engine::Stage::Current().Window().installEventFilter(this);
}

bool RightShiftKey::eventFilter(QObject*, QEvent* event)
{
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // A release made while another window has the focus does not arrive here, so losing the focus
    // counts as one.
    if (isKey && static_cast<QKeyEvent*>(event)->nativeVirtualKey() == RightShiftSymbol)
        _held = event->type() == QEvent::KeyPress;
    else if (event->type() == QEvent::FocusOut)
        _held = false;
    return false;
}
}
