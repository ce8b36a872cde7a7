/*
 * Stands between a window and its touch events. Each touch event is swallowed and replaced by a
 * copy that holds only the admitted fingers, whose ids are kept in a set from press to release.
 * The copy is sent to the same window, so it passes through this filter a second time.
 */
#include "ui_toolkit/input/custom_touch_input_source.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTouchEvent>
#include <QWindow>

namespace Crovask::UI
{
CustomTouchInputSource::CustomTouchInputSource(QWindow& window, std::size_t maxTouchCount)
    : _maxTouchCount(maxTouchCount)
{
    window.installEventFilter(this);
}

bool CustomTouchInputSource::eventFilter(QObject* window, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A cancelled touch brings no releases, so the ids are dropped here. The cancel event itself
    // still reaches the window.
    if (type == QEvent::TouchCancel)
        _fingers.clear();
    // The flag lets the capped copy through; without it the copy would be caught and forwarded
    // again without end.
    if (_forwarding || (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd))
        return false;

    Forward(*window, static_cast<const QTouchEvent&>(*event));
    return true;
}

void CustomTouchInputSource::Forward(QObject& window, const QTouchEvent& touch)
{
    // Read before the loop admits anyone, since afterwards the set can no longer tell that this is
    // the first finger.
    const bool begins = _fingers.empty();
    QList<QEventPoint> felt;
    for (const QEventPoint& point : touch.points())
    {
        // With a limit of 2 and fingers 1 and 2 down, a press of 3 is not admitted. Its later
        // moves are no presses, so it stays out even when 1 lifts.
        if (point.state() == QEventPoint::Pressed && _fingers.size() < _maxTouchCount)
            _fingers.insert(point.id());
        if (_fingers.contains(point.id()))
            felt += point;
    }
    if (felt.isEmpty())
        return;
    // Released ids go only after the points were collected, so the window still gets the release.
    // An empty set then makes the copy a TouchEnd.
    for (const QEventPoint& point : felt)
        if (point.state() == QEventPoint::Released)
            _fingers.erase(point.id());

    const QEvent::Type type = begins ? QEvent::TouchBegin : _fingers.empty() ? QEvent::TouchEnd : QEvent::TouchUpdate;
    QTouchEvent capped(type, touch.pointingDevice(), touch.modifiers(), felt);
    capped.setTimestamp(touch.timestamp());
    const QScopedValueRollback forwarding(_forwarding, true);
    QCoreApplication::sendEvent(&window, &capped);
}
}
