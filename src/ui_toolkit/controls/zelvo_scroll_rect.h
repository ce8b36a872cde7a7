#pragma once

#include "engine/selection/selectable.h"

namespace Crovask::UI
{
/// Steers a `Flickable` along one axis: whole steps for wheel and pad, and the selected control is brought into view.
class ZelvoScrollRect : public Engine::Component, public Engine::IScrollHandler
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QQuickItem*, flickable)
    CROVASK_PROPERTY(bool, horizontal)
    /// Kept clear around the content, and around a control that is brought into view.
    CROVASK_PROPERTY(double, padding, 8)
    CROVASK_PROPERTY(double, axisDeadZone, 0.5)

public:
    using Component::Component;

    /// How far the content has moved, from 0 to `Range()`.
    double Offset() const;
    double Range() const;

    /// 0 is the start and 1 the end.
    Q_INVOKABLE void ScrollToShare(double share) { SetOffset(share * Range()); }
    Q_INVOKABLE void Wheel(QPoint angleDelta);
    void OnScroll(QPointF delta) override;

    /// A row glides until the target is in view; a column jumps. Ignored while the player drags.
    void SmoothScrollToViewportExtent(QQuickItem& target, double seconds);
    void SnapTargetToViewportExtent(const QQuickItem& target, double progress);
    bool IsScrolling() const { return _target != nullptr; }

    bool IsInDeadZone(double input) const { return std::abs(input) < axisDeadZone(); }
    static double AxisToButtonValue(double input) { return std::copysign(std::ceil(std::abs(input)), input); }

    /// How far a span sticks out of the viewport: positive past its end, negative before its start.
    static double CalcBoundDifference(double min, double max, double viewportMin, double viewportMax);

protected:
    void OnEnabled() override;
    void OnDisabled() override { _target = nullptr; }

private:
    void LateUpdate(double deltaTime) override;
    void Follow(Engine::Selectable* selected);
    void Glide(double deltaTime);
    void ScrollSteps(double input, double stepLength);
    void SetOffset(double offset);
    bool IsDragging() const;

    QPointer<QQuickItem> _target;
    double _glideDuration = 0;
    double _glideTimeLeft = 0;
};
}
