#pragma once

#include "engine/input/input_player.h"

#include <QEvent>

class QQuickItem;

namespace Crovask::Engine
{
/// Turns a player's right stick into mouse events, and draws the pointer of whoever moved theirs last. While it is
/// out, that player's submit button is the mouse button; any other way of steering puts it away.
class VirtualCursor
{
public:
    explicit VirtualCursor(QQuickItem& root) : _root(root) {}

    void Update(InputPlayer& player, double deltaTime);
    void PutAway();

    bool IsOut() const { return _holder != nullptr; }
    bool IsHeldBy(const InputPlayer& player) const { return _holder == &player; }

    /// True while one of its own events is being delivered.
    bool IsSending() const { return _sending; }

    /// Off, it works unseen.
    void SetGraphicActive(bool active);

private:
    void Move(InputPlayer& player, QPointF step);
    void SetPressed(bool pressed);
    void Send(QEvent::Type type);
    void Draw();

    QQuickItem& _root;
    QQuickItem* _graphic = nullptr;
    InputPlayer* _holder = nullptr;
    bool _graphicActive = true;
    bool _pressed = false;
    bool _sending = false;
};
}
