#pragma once

#include "engine/input/input_player.h"
#include "engine/input/keyboard.h"
#include "engine/input/virtual_cursor.h"

#include <QObject>

#include <deque>

class QKeyEvent;

namespace Crovask::Engine
{
class Selection;

/// Maps the keyboard and the gamepads to the actions of five players, once a frame, and steers the selection with them.
/// A new pad goes to the first player who has fewest.
class Input : public QObject
{
public:
    static constexpr int PlayerCount = 5;

    Input(QQuickItem& root, Selection& selection);

    /// The input of the stage.
    static Input& Current();

    InputPlayer& Player(int id) { return _players.at(static_cast<size_t>(id)); }
    std::deque<InputPlayer>& Players() { return _players; }

    /// The sum over all players.
    double Axis(InputAction action) const;

    /// Whether the event holds for any player.
    bool Is(InputAction action, ButtonEvent event = ButtonEvent::JustPressed) const;

    /// Keys that are typed into a text field do not show here.
    const Keyboard& Keys() const { return _keyboard; }
    VirtualCursor& Cursor() { return _cursor; }

    /// Fingers on the screen; a tap shorter than a frame counts for one.
    int TouchCount() const { return _touchCount; }

    void Update(double deltaTime);

    /// Off, the mouse, touches and the virtual cursor do nothing.
    bool PointerEnabled = true;

    /// For both, the pad is among its player's `Gamepads()` during the event.
    Event<const Gamepad&> GamepadConnected;
    Event<const Gamepad&> GamepadDisconnecting;

protected:
    bool eventFilter(QObject* window, QEvent* event) override;

private:
    void Assign(const Gamepad& gamepad);
    void Unassign(const Gamepad& gamepad);
    void ReadDevices(double deltaTime);
    void Steer(const InputPlayer& player);
    void NoteKey(const QKeyEvent& event);
    void NotePointer(const QEvent& event);
    bool IsTyping() const;

    QQuickItem& _root;
    Selection& _selection;
    Gamepads _gamepads;
    Keyboard _keyboard;
    VirtualCursor _cursor;
    std::deque<InputPlayer> _players;
    Subscriptions _subscriptions;
    int _fingersDown = 0;
    int _mostFingersSinceFrame = 0;
    int _touchCount = 0;
};
}
