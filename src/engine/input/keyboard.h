#pragma once

#include "engine/input/gamepads.h"

#include <QtCore/qnamespace.h>

#include <set>

namespace Crovask::Engine
{
/// The keys as of this frame, and what they mean. A tap shorter than a frame still counts for one.
class Keyboard
{
public:
    bool IsHeld(Qt::Key key) const { return _held.contains(key); }
    bool WasJustPressed(Qt::Key key) const { return _justPressed.contains(key); }

    void Press(Qt::Key key);
    void Release(Qt::Key key) { _down.erase(key); }
    void ReleaseAll() { _down.clear(); }

    /// Escape cancels when there is something to cancel, and otherwise pauses.
    void BeginFrame(bool canCancel);

    /// Adds what the keys ask for to `values`.
    void Read(ActionValues& values) const;

private:
    std::set<Qt::Key> _down;
    std::set<Qt::Key> _pressedSinceFrame;
    std::set<Qt::Key> _held;
    std::set<Qt::Key> _justPressed;
    InputAction _escape = InputAction::UICancel;
};
}
