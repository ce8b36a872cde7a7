/*
 * Collects key presses and releases as they arrive and turns them into one steady picture per
 * frame. `Press` and `Release` edit the raw sets, `BeginFrame` copies these into a snapshot, and
 * `Read` and the queries look only at the snapshot. `BeginFrame` therefore has to run before
 * `Read` in a frame.
 */
#include "engine/input/keyboard.h"

#include <utility>

namespace Crovask::Engine
{
namespace
{
struct KeyBinding
{
    Qt::Key Key;
    InputAction Action;
    double Sign = 1;
};

constexpr KeyBinding KeyBindings[] = {
    {Qt::Key_Left, InputAction::UIHorizontal, -1},
    {Qt::Key_Right, InputAction::UIHorizontal},
    {Qt::Key_Up, InputAction::UIVertical},
    {Qt::Key_Down, InputAction::UIVertical, -1},
    {Qt::Key_Return, InputAction::UISubmit},
    {Qt::Key_Enter, InputAction::UISubmit},
    {Qt::Key_Space, InputAction::UISubmit},
    {Qt::Key_Backspace, InputAction::UICancel},
    {Qt::Key_PageUp, InputAction::UIScrollY},
    {Qt::Key_PageDown, InputAction::UIScrollY, -1},
    {Qt::Key_Plus, InputAction::Zoom},
    {Qt::Key_Equal, InputAction::Zoom},
    {Qt::Key_Minus, InputAction::Zoom, -1},
    {Qt::Key_Q, InputAction::PreviousPage},
    {Qt::Key_E, InputAction::NextPage},
    {Qt::Key_I, InputAction::Inspect},
    {Qt::Key_X, InputAction::Alternate},
    {Qt::Key_P, InputAction::Pause},
};
}

void Keyboard::Press(Qt::Key key)
{
    _down.insert(key);
    _pressedSinceFrame.insert(key);
}

void Keyboard::BeginFrame(bool canCancel)
{
    _justPressed = std::exchange(_pressedSinceFrame, {});
    _held = _down;
    // A key already released is gone from `_down`, so its press is added back here.
    _held.insert(_justPressed.begin(), _justPressed.end());
    // Decided at the press only: a held Escape keeps its meaning even if `canCancel` changes
    // meanwhile.
    if (WasJustPressed(Qt::Key_Escape))
        _escape = canCancel ? InputAction::UICancel : InputAction::Pause;
}

void Keyboard::Read(ActionValues& values) const
{
    // Contributions add up unclamped: Left and Right together give 0, Return and Space together
    // give 2.
    for (const auto& [key, action, sign] : KeyBindings)
        if (IsHeld(key))
            values.at(static_cast<size_t>(action)) += sign;
    if (IsHeld(Qt::Key_Escape))
        values.at(static_cast<size_t>(_escape)) += 1;
}
}
