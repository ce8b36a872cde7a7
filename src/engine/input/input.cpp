/*
 * Once a frame, Update reads the devices into the players' actions, then for each player in turn
 * moves the cursor, steers the selection and runs the callbacks. Between frames, an event filter
 * on the window notes keys and pointer events, which feed the keyboard state and the finger counts
 * that the next Update takes up. Pads reach their players through the events that Gamepads raises
 * inside Poll.
 */
#include "engine/input/input.h"

#include "engine/guarded.h"
#include "engine/selection/selection.h"
#include "engine/stage.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace Crovask::Engine
{
namespace
{
// Only the stronger axis steers, so a diagonal push gives one direction; on a tie the vertical
// axis wins. Repeating makes a held push move on step by step.
std::optional<Direction> PushedDirection(const InputPlayer& player)
{
    const ActionState& horizontal = player.Action(InputAction::UIHorizontal);
    const ActionState& vertical = player.Action(InputAction::UIVertical);
    const bool sideways = std::abs(horizontal.Axis()) > std::abs(vertical.Axis());
    const ActionState& stronger = sideways ? horizontal : vertical;
    if (stronger.Is(ButtonEvent::Repeating, Pole::Positive))
        return sideways ? Direction::Right : Direction::Up;
    if (stronger.Is(ButtonEvent::Repeating, Pole::Negative))
        return sideways ? Direction::Left : Direction::Down;
    return std::nullopt;
}
}

Input::Input(QQuickItem& root, Selection& selection) : _root(root), _selection(selection), _cursor(root)
{
    for (int id = 0; id < PlayerCount; ++id)
        _players.emplace_back(id).Mouse.Position = root.boundingRect().center();
    // SDL reports pads that are already plugged in at the first Poll, and Assign needs a player to
    // give them to. So the players and both subscriptions have to exist before it.
    _subscriptions += _gamepads.Added.Subscribe([this](const Gamepad& gamepad) { Assign(gamepad); });
    _subscriptions += _gamepads.Removing.Subscribe([this](const Gamepad& gamepad) { Unassign(gamepad); });
    _gamepads.Poll();
    root.window()->installEventFilter(this);
}

Input& Input::Current()
{
    return Stage::Current().Input();
}

double Input::Axis(InputAction action) const
{
    // Not clamped: two players who both push fully to the right give 2.
    double sum = 0;
    for (const InputPlayer& player : _players)
        sum += player.Action(action).Axis();
    return sum;
}

bool Input::Is(InputAction action, ButtonEvent event) const
{
    return std::ranges::any_of(_players, [=](const InputPlayer& player) { return player.Action(action).Is(event); });
}

void Input::Update(double deltaTime)
{
    ReadDevices(deltaTime);
    for (InputPlayer& player : _players)
    {
        _cursor.Update(player, deltaTime);
        // Guarded apart from the callbacks, so that a failure here costs neither them nor the
        // players that follow.
        Guarded([&] { Steer(player); });
        Guarded([&] { player._updated.Raise(); });
    }
}

void Input::ReadDevices(double deltaTime)
{
    // Takes the highest count since the last frame and starts again from the fingers still down. A
    // tap that began and ended in between gives 1 now and 0 in the next frame.
    _touchCount = std::exchange(_mostFingersSinceFrame, _fingersDown);
    _gamepads.Poll();
    // The player itself holds one reference, so a use count above 1 means that a cancel callback
    // is subscribed.
    _keyboard.BeginFrame(_selection.TopModal() || Player(0)._cancelListeners.use_count() > 1);

    // Pads go on reporting while the player is in another window.
    const bool inFront = QGuiApplication::applicationState() == Qt::ApplicationActive || _root.window()->isActive();
    for (InputPlayer& player : _players)
    {
        ActionValues values{};
        if (player.Id() == 0)
            _keyboard.Read(values);
        if (inFront)
            for (const Gamepad& gamepad : player.Gamepads())
                _gamepads.Read(gamepad.Id, values);
        // Runs even when the pads were not read. Their values are then 0, so a pad button held
        // while the window loses the front counts as released.
        player.Update(values, deltaTime);
    }
}

void Input::Steer(const InputPlayer& player)
{
    if (const std::optional<Direction> direction = PushedDirection(player))
    {
        _cursor.PutAway();
        _selection.Move(*direction);
    }
    if (player.Action(InputAction::UISubmit).Is(ButtonEvent::JustPressed) && !_cursor.IsHeldBy(player))
        _selection.Submit();
}

void Input::Assign(const Gamepad& gamepad)
{
    const auto padCount = [](const InputPlayer& player) { return player.Gamepads().size(); };
    // The first of several equals is chosen: with pad counts of 1, 0, 0, 0, 0 the new pad goes to
    // player 1.
    std::ranges::min_element(_players, {}, padCount)->_gamepads.push_back(gamepad);
    Guarded([&] { GamepadConnected.Raise(gamepad); });
}

void Input::Unassign(const Gamepad& gamepad)
{
    // Raised while the player still has the pad, and guarded so that a failing listener cannot
    // keep the pad from being removed.
    Guarded([&] { GamepadDisconnecting.Raise(gamepad); });
    for (InputPlayer& player : _players)
        if (std::erase_if(player._gamepads, [&](const Gamepad& held) { return held.Id == gamepad.Id; }) > 0)
            if (_cursor.IsHeldBy(player))
                _cursor.PutAway();
}

bool Input::eventFilter(QObject*, QEvent* event)
{
    // Keys are only noted here; the filter returns false for them, so they still reach the window.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        NoteKey(static_cast<const QKeyEvent&>(*event));
    else if (event->type() == QEvent::FocusOut)
        _keyboard.ReleaseAll();
    else if (event->isPointerEvent() && event->type() != QEvent::Enter)
        NotePointer(*event);

    // A release always passes, so that nothing stays pressed.
    return !PointerEnabled && event->isPointerEvent() && !static_cast<QPointerEvent*>(event)->isEndEvent();
}

void Input::NoteKey(const QKeyEvent& event)
{
    const auto key = static_cast<Qt::Key>(event.key());
    // ActionState times its own repeats from how long the button is held, so those of the system
    // are dropped.
    if (event.isAutoRepeat())
        return;
    // A release counts even while typing, since the key may have gone down before the text field
    // had the focus. Of the presses, Escape, Up and Down still count there.
    if (event.type() == QEvent::KeyRelease)
        _keyboard.Release(key);
    else if (!IsTyping() || key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down)
        _keyboard.Press(key);
}

void Input::NotePointer(const QEvent& event)
{
    _selection.SetNavigating(false);
    // Events that the cursor sends itself must not put it away.
    if (!_cursor.IsSending())
        _cursor.PutAway();

    if (event.type() == QEvent::TouchEnd || event.type() == QEvent::TouchCancel)
        _fingersDown = 0;
    else if (event.type() == QEvent::TouchBegin || event.type() == QEvent::TouchUpdate)
        _fingersDown = static_cast<int>(static_cast<const QPointerEvent&>(event).pointCount());
    // Keeps the peak, so that a finger lifted before the next frame is still counted.
    _mostFingersSinceFrame = std::max(_mostFingersSinceFrame, _fingersDown);
}

bool Input::IsTyping() const
{
    const QQuickItem* focused = _root.window()->activeFocusItem();
    return focused && focused->isVisible() && focused->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
}
}
