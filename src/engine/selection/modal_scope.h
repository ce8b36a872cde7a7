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
    /// For scopes that are drawn in a fixed order. One that opens behind a scope of a higher rank waits for that to go,
    /// unless it lies within the other's parent, as a dialog's own questions do.
    CROVASK_PROPERTY(int, rank)
    /// Selected when it opens while keys or a pad are in use. Left out, its first control is.
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, defaultSelected)
    /// A submit while nothing is selected presses `defaultSelected` at once, rather than only selecting it: for a note
    /// whose one way on is plain.
    CROVASK_PROPERTY(bool, submitsDefault)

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
