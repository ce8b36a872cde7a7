/*
 * Places and scales the board so that a chosen point of it stands in the middle of the view.
 * Player moves and glides all end in Show, which applies the limits and writes the board's
 * position and scale. A player's move goes through JumpTo and so drops the goals of a glide, while
 * LateUpdate moves a share of the way towards them in each frame.
 */
#include "engine/view/pan_zoom_camera.h"

#include "engine/input/input.h"
#include "engine/selection/selection.h"
#include "engine/stage.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace Crovask::Engine
{
namespace
{
constexpr double DragThreshold = 10;
constexpr double ZoomPerWheelNotch = 1.15;
constexpr double ZoomPerSecondHeld = 2.5;

double WithinBoard(double centre, double halfView, double boardLength)
{
    // With a board of 2000 and half a view of 400, the centre may lie from 400 to 1600. A view
    // longer than the board gets the board's middle, which also keeps std::clamp from bounds in
    // the wrong order.
    return 2 * halfView >= boardLength ? boardLength / 2 : std::clamp(centre, halfView, boardLength - halfView);
}
}

PanZoomCamera::PanZoomCamera(QQuickItem* parent) : Component(parent)
{
    setClip(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setFiltersChildMouseEvents(true);
}

void PanZoomCamera::JumpTo(QPointF boardPoint, double zoom)
{
    _centreGoal.reset();
    _zoomGoal.reset();
    Show(boardPoint, zoom);
}

void PanZoomCamera::PanBy(QPointF distance)
{
    if (!AcceptsPlayer())
        return;
    JumpTo(centre() - distance / zoom(), zoom());
    Q_EMIT movedByPlayer();
}

void PanZoomCamera::ZoomAbout(QPointF anchor, double factor)
{
    if (!AcceptsPlayer())
        return;
    const double wanted = Allowed(zoom() * factor);
    const QPointF offset = anchor - boundingRect().center();
    // Keeps the board point under the anchor: with centre 1000, offset 200 and zoom going from 1
    // to 2, the centre becomes 1000 + 200 - 100 = 1100, and the anchor shows 1200 before and
    // after. At the board's edge the limits in Show win.
    JumpTo(centre() + offset / zoom() - offset / wanted, wanted);
    Q_EMIT movedByPlayer();
}

double PanZoomCamera::SmallestZoom() const
{
    if (minimumZoom() > 0 || _board->size().isEmpty() || size().isEmpty())
        return minimumZoom();
    return std::max(width() / _board->width(), height() / _board->height());
}

void PanZoomCamera::OnCreated()
{
    // Show works out a position that holds only for scaling about the top left corner.
    _board->setTransformOrigin(TopLeft);
    Show(centre().isNull() ? _board->boundingRect().center() : centre(), zoom());
}

void PanZoomCamera::LateUpdate(double deltaTime)
{
    if (const double push = Input::Current().Axis(InputAction::Zoom); push != 0)
        ZoomAbout(boundingRect().center(), std::pow(ZoomPerSecondHeld, push * deltaTime));
    Glide(deltaTime);
}

void PanZoomCamera::Glide(double deltaTime)
{
    // At a rate of 0.12, a frame of 1/60 s covers 0.12 of the way and one of 1/30 s 0.24; the
    // upper bound keeps a long frame from overshooting.
    const double share = std::clamp(glideRate() * deltaTime * 60, 0.0, 1.0);
    const double zoomGoal = Allowed(_zoomGoal.value_or(zoom()));
    const QPointF centreGoal = Allowed(_centreGoal.value_or(centre()), zoomGoal);

    // The last half pixel is not worth repainting for.
    if (std::abs(zoomGoal - zoom()) < 0.001 && QLineF(centre(), centreGoal).length() * zoom() < 0.5)
        JumpTo(centreGoal, zoomGoal);
    else
        Show(centre() + (centreGoal - centre()) * share, std::lerp(zoom(), zoomGoal, share));
}

void PanZoomCamera::Show(QPointF boardPoint, double zoom)
{
    // The zoom is limited first, because the range of the centre depends on it.
    zoom = Allowed(zoom);
    _centre = Allowed(boardPoint, zoom);
    _zoom = zoom;
    _board->setPosition(boundingRect().center() - centre() * zoom);
    if (!qFuzzyCompare(_board->scale(), zoom))
    {
        _board->setScale(zoom);
        Q_EMIT Stage::Current().magnificationChanged();
    }
}

double PanZoomCamera::Allowed(double zoom) const
{
    // The lower limit is applied last, so it wins if it exceeds maximumZoom.
    return std::max(std::min(zoom, maximumZoom()), SmallestZoom());
}

QPointF PanZoomCamera::Allowed(QPointF boardPoint, double zoom) const
{
    return {WithinBoard(boardPoint.x(), (width() / 2 - overscroll()) / zoom, _board->width()),
            WithinBoard(boardPoint.y(), (height() / 2 - overscroll()) / zoom, _board->height())};
}

bool PanZoomCamera::AcceptsPlayer() const
{
    return interactive() && Selection::Current().Admits(*this);
}

bool PanZoomCamera::childMouseEventFilter(QQuickItem* child, QEvent* event)
{
    // A touch arrives here with the type of a mouse event, but not as a QMouseEvent.
    const bool isMouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                         event->type() == QEvent::MouseButtonRelease;
    if (!isMouse || child->keepMouseGrab() || !Track(*static_cast<QSinglePointEvent*>(event)))
        return false;
    // Taking the grab from the child is what keeps the release from clicking it.
    grabMouse();
    return true;
}

bool PanZoomCamera::Track(const QSinglePointEvent& event)
{
    const QPointF pointer = mapFromScene(event.scenePosition());
    if (event.type() != QEvent::MouseMove)
    {
        _lastPointer = event.type() == QEvent::MouseButtonRelease ? std::nullopt : std::optional(pointer);
        _dragging = false;
    }
    else if (_lastPointer && AcceptsPlayer() && (_dragging || QLineF(*_lastPointer, pointer).length() > DragThreshold))
    {
        _dragging = true;
        // _lastPointer stays at the press until the threshold is passed, so the first pan makes up
        // the whole distance: 7 units do nothing, 12 pan by 12.
        PanBy(pointer - *std::exchange(_lastPointer, pointer));
    }
    return _dragging;
}

void PanZoomCamera::wheelEvent(QWheelEvent* event)
{
    ZoomAbout(event->position(), std::pow(ZoomPerWheelNotch, event->angleDelta().y() / 120.0));
}
}
