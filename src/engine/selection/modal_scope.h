#pragma once

#include "engine/selection/selectable.h"

namespace Crovask::Engine
{
/// While it is the newest active one, only the controls inside it can be selected or pressed, and the pointer does not
/// pass through it. When it goes, the selection returns to where it was.
class ModalScope : public Component
{
    Q_OBJECT
    QML_ELEMENT
    /// Off, it is an ordinary item.
    CROVASK_PROPERTY(bool, modal, true)
    /// It is drawn over whatever opens after it, and so keeps the input. Only what opens within its parent goes first.
    CROVASK_PROPERTY(bool, foremost)
    /// Selected when it opens while keys or a pad are in use. Left out, its first control is.
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, defaultSelected)

public:
    explicit ModalScope(QQuickItem* parent = nullptr);

protected:
    void OnEnabled() override { Refresh(); }
    void OnDisabled() override { Refresh(); }

    void mousePressEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent* event) override { event->setAccepted(modal()); }
    void hoverEnterEvent(QHoverEvent*) override {}
    void hoverMoveEvent(QHoverEvent*) override {}

private:
    void Refresh();
};
}
