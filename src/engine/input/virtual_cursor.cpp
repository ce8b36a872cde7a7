/*
 * Moves a pointer by stick and feeds it to the window as synthetic mouse events. `Update` runs per
 * player: a tilt makes that player the holder through `Move`, and after that only the holder's
 * buttons drive `SetPressed`. `Send` and `SetPressed(true)` rely on `_holder` being set.
 */
#include "engine/input/virtual_cursor.h"

#include "engine/objects/objects.h"

#include <QQuickWindow>
#include <QScopedValueRollback>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

namespace Crovask::Engine
{
namespace
{
/// Design units a second, at full tilt and speed 1.
constexpr double FullSpeed = 800;
}

void VirtualCursor::Update(InputPlayer& player, double deltaTime)
{
    // Item coordinates grow downwards, so the y axis is negated.
    const QPointF tilt(player.Action(InputAction::CursorX).Axis(), -player.Action(InputAction::CursorY).Axis());
    // While the button is down, only the holder can move the pointer, so nobody takes over a drag.
    // Full tilt at speed 1 for 0.016 seconds moves it 800 * 0.016 = 12.8 units.
    if (player.Mouse.Enabled && !tilt.isNull() && (!_pressed || IsHeldBy(player)))
        Move(player, tilt * FullSpeed * player.Mouse.Speed * deltaTime);
    if (!IsHeldBy(player))
        return;

    if (!player.Mouse.Enabled)
        PutAway();
    else
        SetPressed(player.Action(InputAction::UISubmit).Is(ButtonEvent::Pressed) ||
                   player.Action(InputAction::CursorClick).Is(ButtonEvent::Pressed));
}

void VirtualCursor::PutAway()
{
    // The release must go out before the holder is dropped, because `Send` reads the holder's
    // position. With nothing pressed this returns early, so a missing holder does no harm.
    SetPressed(false);
    _holder = nullptr;
    Draw();
}

void VirtualCursor::SetGraphicActive(bool active)
{
    _graphicActive = active;
    Draw();
}

void VirtualCursor::Move(InputPlayer& player, QPointF step)
{
    _holder = &player;
    const QPointF wanted = player.Mouse.Position + step;
    // The last reachable position is one unit inside the edge: a width of 1920 allows x from 0 to
    // 1919.
    player.Mouse.Position = {std::clamp(wanted.x(), 0.0, _root.width() - 1),
                             std::clamp(wanted.y(), 0.0, _root.height() - 1)};
    Draw();
    Send(QEvent::MouseMove);
}

void VirtualCursor::SetPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    // Stored before sending, since `Send` reports it as the button state: a release has to carry
    // no button.
    _pressed = pressed;
    Send(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease);
}

void VirtualCursor::Send(QEvent::Type type)
{
    // Delivery is synchronous, so handlers run inside this scope and see `IsSending()` as true.
    const QScopedValueRollback sending(_sending, true);
    const QPointF position = _root.mapToScene(_holder->Mouse.Position);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        _root.window(), position, _root.window()->mapToGlobal(position), _pressed ? Qt::LeftButton : Qt::NoButton,
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type);
}

void VirtualCursor::Draw()
{
    const bool shown = IsOut() && _graphicActive;
    if (shown && !_graphic)
        _graphic = &Instantiate("CursorGraphic {}", &_root);
    // The graphic is made when first shown, and from then on only hidden.
    if (_graphic)
        _graphic->setVisible(shown);
    if (shown)
        _graphic->setPosition(_holder->Mouse.Position);
}
}
