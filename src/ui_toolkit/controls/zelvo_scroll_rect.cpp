/*
 * Moves a `Flickable` by setting its content position, on the axis that `horizontal` picks. Wheel,
 * pad and glide all end in `SetOffset`, which keeps the position in range. Navigating to a control
 * inside sets `_target`, and `LateUpdate` then glides towards it frame by frame. A non-null
 * `_target` is what marks a glide as running; a drag, a step or disabling ends it.
 */
#include "ui_toolkit/controls/zelvo_scroll_rect.h"

#include "engine/selection/selection.h"
#include "engine/stage.h"

namespace Crovask::UI
{
namespace
{
constexpr double WheelStep = 72;
constexpr double WheelNotch = 120;
/// Design units a second while a pad's scroll action is held.
constexpr double PadSpeed = 900;
/// A flick that has slowed to this many units a second stops.
constexpr double SlowestFlick = 25;
constexpr double FocusGlideSeconds = 0.35;
}

double ZelvoScrollRect::Offset() const
{
    return _flickable->property(horizontal() ? "contentX" : "contentY").toDouble();
}

double ZelvoScrollRect::Range() const
{
    const double content = _flickable->property(horizontal() ? "contentWidth" : "contentHeight").toDouble();
    // Content shorter than the view gives 0, which pins it to the start and keeps the bounds in
    // `SetOffset` in order.
    return std::max(0.0, content - (horizontal() ? _flickable->width() : _flickable->height()));
}

void ZelvoScrollRect::Wheel(QPoint angleDelta)
{
    // With the default dead zone, a delta of 120 is one notch and moves 72 towards the start, 180
    // is rounded up to two notches and moves 144, and 30 moves just 18.
    const double notches = (angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x()) / WheelNotch;
    // A touchpad sends slivers of a notch, which are followed as they come.
    if (IsInDeadZone(notches))
        SetOffset(Offset() - notches * WheelStep);
    else
        ScrollSteps(-notches, WheelStep);
}

void ZelvoScrollRect::OnScroll(QPointF delta)
{
    // The input is rounded up to a whole step, so past the dead zone a half-pushed stick scrolls
    // at full speed: 15 units in a frame of 1/60 second.
    ScrollSteps(horizontal() ? delta.x() : -delta.y(), PadSpeed * Engine::Stage::Current().DeltaTime());
}

void ZelvoScrollRect::SmoothScrollToViewportExtent(QQuickItem& target, double seconds)
{
    if (IsDragging())
        return;
    // A new target during a glide restarts the time left but keeps the first duration.
    if (!IsScrolling())
        _glideDuration = seconds;
    _glideTimeLeft = seconds;
    _target = &target;
}

void ZelvoScrollRect::SnapTargetToViewportExtent(const QQuickItem& target, double progress)
{
    const double margin = padding();
    const QRectF rect =
        target.mapRectToItem(flickable(), target.boundingRect()).adjusted(-margin, -margin, margin, margin);
    // The distance is measured afresh at each call, so `progress` is the share of what remains:
    // with 100 left, 0.5 moves 50.
    SetOffset(Offset() + (horizontal()
                              ? progress * CalcBoundDifference(rect.left(), rect.right(), 0, _flickable->width())
                              : CalcBoundDifference(rect.top(), rect.bottom(), 0, _flickable->height())));
}

double ZelvoScrollRect::CalcBoundDifference(double min, double max, double viewportMin, double viewportMax)
{
    // What is too long to fit shows its start.
    return std::min(min - viewportMin, std::max(0.0, max - viewportMax));
}

void ZelvoScrollRect::OnEnabled()
{
    _whileEnabled += Engine::Selection::Current().Changed.Subscribe(this, &ZelvoScrollRect::Follow);
}

void ZelvoScrollRect::LateUpdate(double deltaTime)
{
    if (IsScrolling())
        Glide(deltaTime);
    if (!_flickable->property("flicking").toBool())
        return;
    const double speed = _flickable->property(horizontal() ? "horizontalVelocity" : "verticalVelocity").toDouble();
    if (speed != 0 && std::abs(speed) <= SlowestFlick)
        QMetaObject::invokeMethod(flickable(), "cancelFlick");
}

void ZelvoScrollRect::Follow(Engine::Selectable* selected)
{
    // What a pointer selects is in view already, and must not slide away from under it.
    if (selected && Engine::Selection::Current().IsNavigating() && Engine::IsWithin(selected, this))
        SmoothScrollToViewportExtent(*selected, FocusGlideSeconds);
}

void ZelvoScrollRect::Glide(double deltaTime)
{
    _glideTimeLeft -= deltaTime;
    const bool arrived = _glideTimeLeft <= 0;
    // A glide of 0 seconds has arrived at once, so its duration is not divided by. The lower bound
    // matters when a new target allows more time than the kept duration, which would make the
    // progress negative.
    if (!IsDragging())
        SnapTargetToViewportExtent(*_target, arrived ? 1 : std::max(0.0, 1 - _glideTimeLeft / _glideDuration));
    if (arrived || IsDragging())
        _target = nullptr;
}

void ZelvoScrollRect::ScrollSteps(double input, double stepLength)
{
    if (!IsEnabled() || IsInDeadZone(input))
        return;
    // Otherwise the glide would pull the content back in the next `LateUpdate`.
    _target = nullptr;
    SetOffset(Offset() + AxisToButtonValue(input) * stepLength);
}

void ZelvoScrollRect::SetOffset(double offset)
{
    _flickable->setProperty(horizontal() ? "contentX" : "contentY", std::clamp(offset, 0.0, Range()));
}

bool ZelvoScrollRect::IsDragging() const
{
    return _flickable->property("dragging").toBool();
}
}
