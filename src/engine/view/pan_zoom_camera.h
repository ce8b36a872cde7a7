#pragma once

#include "engine/objects/component.h"

#include <optional>

namespace Crovask::Engine
{
/// A window onto a large `board` item, a child which it places and scales. The player drags, wheels, pinches or uses
/// the zoom action; the game glides it with `LookAt` and `ZoomTo`. A press that becomes a drag does not click what it
/// began on.
class PanZoomCamera : public Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PanZoomCameraBase)
    CROVASK_REQUIRED(QQuickItem*, board)
    /// 1 is the board's own size. It never goes below what fills the view, unless `minimumZoom` says so.
    CROVASK_PROPERTY(double, zoom, 1)
    CROVASK_PROPERTY(double, minimumZoom)
    CROVASK_PROPERTY(double, maximumZoom, 3)
    /// The point of the board in the middle of the view.
    CROVASK_PROPERTY(QPointF, centre)
    /// How far the board's edge may be pulled into the view, so that what lies under a HUD can be reached.
    CROVASK_PROPERTY(double, overscroll)
    /// The share of the remaining way that a glide covers in a 60th of a second.
    CROVASK_PROPERTY(double, glideRate, 0.12)
    CROVASK_PROPERTY(bool, interactive, true)

public:
    explicit PanZoomCamera(QQuickItem* parent = nullptr);

    Q_INVOKABLE void LookAt(QPointF boardPoint) { _centreGoal = boardPoint; }
    Q_INVOKABLE void ZoomTo(double zoom) { _zoomGoal = Allowed(zoom); }

    /// Goes there at once, ending any glide.
    Q_INVOKABLE void JumpTo(QPointF boardPoint, double zoom);

    /// The player's moves, in the view's own units. They end any glide; the point under `anchor` stays where it is.
    Q_INVOKABLE void PanBy(QPointF distance);
    Q_INVOKABLE void ZoomAbout(QPointF anchor, double factor);

    bool IsGliding() const { return _centreGoal || _zoomGoal; }
    double SmallestZoom() const;

    Q_SIGNAL void movedByPlayer();

protected:
    void OnCreated() override;
    void LateUpdate(double deltaTime) override;

    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { Track(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { Track(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Track(*event); }
    void wheelEvent(QWheelEvent* event) override;

private:
    /// Returns whether the press has become a drag.
    bool Track(const QSinglePointEvent& event);
    bool AcceptsPlayer() const;
    void Glide(double deltaTime);
    void Show(QPointF boardPoint, double zoom);
    double Allowed(double zoom) const;
    QPointF Allowed(QPointF boardPoint, double zoom) const;

    std::optional<QPointF> _centreGoal;
    std::optional<double> _zoomGoal;
    std::optional<QPointF> _lastPointer;
    bool _dragging = false;
};
}
