/*
 * Brings pointer, key and pad input together for one control and works out where a move leads. A
 * mouse release and Selection's OnSubmit both end in Click, which checks availability for itself,
 * runs OnClick and then tells the listeners. Whether the control may be hovered, selected or
 * pressed also depends on Selection, whose modal scopes can shut it out while the pointer rests on
 * it.
 */
#include "engine/selection/selectable.h"

#include "engine/guarded.h"
#include "engine/objects/scene.h"
#include "engine/selection/selection.h"
#include "runtime/scheduler.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace Crovask::Engine
{
namespace
{
constexpr Seconds PressFlash{0.1};

// Where a ray from the centre leaves the rectangle, for the four unit directions. For a 100 by 40
// rectangle at the origin, (1, 0) gives (100, 20). The longer component is scaled to one half, so
// a slanted direction also ends on the border. A zero direction gives the centre.
QPointF EdgePoint(const QRectF& rect, QPointF direction)
{
    const double longest = std::max(std::abs(direction.x()), std::abs(direction.y()));
    const QPointF reach = longest > 0 ? direction / longest / 2 : QPointF();
    return rect.center() + QPointF(rect.width() * reach.x(), rect.height() * reach.y());
}
}

QPointF UnitVector(Direction direction)
{
    switch (direction)
    {
    case Direction::Left: return {-1, 0};
    case Direction::Up: return {0, -1};
    case Direction::Right: return {1, 0};
    case Direction::Down: return {0, 1};
    }
    return {};
}

Direction Opposite(Direction direction)
{
    // Relies on the order of the enumerators, where opposites lie two apart: Up is 1 and gives 3,
    // Down; Right is 2 and gives 0, Left.
    return static_cast<Direction>((static_cast<int>(direction) + 2) % 4);
}

Selectable::Selectable(QQuickItem* parent) : Component(parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Two signals feed it because two things decide: the control's own interactable, and the
    // enabled state that it inherits from the items above it.
    const auto refresh = [this] { _usable = IsInteractable(); };
    connect(this, &Selectable::interactableChanged, this, refresh);
    connect(this, &QQuickItem::enabledChanged, this, refresh);
}

bool Selectable::IsAvailable() const
{
    return IsLive() && IsActiveInHierarchy(this) && IsInteractable() && Selection::Current().Admits(*this);
}

Selectable* Selectable::ExplicitNeighbour(Direction direction) const
{
    // The array follows the order of the enumerators, as the one in SetExplicitNeighbour does;
    // reordering Direction would send moves the wrong way.
    return std::array{selectOnLeft(), selectOnUp(), selectOnRight(), selectOnDown()}.at(static_cast<size_t>(direction));
}

void Selectable::SetExplicitNeighbour(Direction direction, Selectable* neighbour)
{
    const std::array links{&_selectOnLeft, &_selectOnUp, &_selectOnRight, &_selectOnDown};
    *links.at(static_cast<size_t>(direction)) = neighbour;
}

Selectable* Selectable::FindNeighbour(Direction direction) const
{
    if (navigation() == Navigation::Explicit)
        return ExplicitNeighbour(direction);
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    // Horizontal searches for Left and Right and yields null for Up and Down, Vertical the
    // reverse. None yields null for all four.
    const bool searches = navigation() == Navigation::Automatic ||
                          navigation() == (sideways ? Navigation::Horizontal : Navigation::Vertical);
    return searches ? FindInDirection(UnitVector(direction)) : nullptr;
}

Selectable* Selectable::FindInDirection(QPointF direction) const
{
    const QPointF start = EdgePoint(StageRect(*this), direction);
    Selectable* best = nullptr;
    double bestScore = 0;
    for (Selectable* candidate : Selection::Current().Navigable())
    {
        const QPointF offset = StageRect(*candidate).center() - start;
        const double ahead = QPointF::dotProduct(direction, offset);
        // Skipping what is not ahead also keeps a zero offset out of the division below.
        if (candidate == this || ahead <= 0)
            continue;
        // The score falls with distance and with deviation from the direction. Moving right, a
        // centre 100 straight ahead scores 100 / 10000 = 0.01; one 100 ahead and 100 aside scores
        // 100 / 20000 = 0.005. On a tie the earlier in scene order stays.
        if (const double score = ahead / QPointF::dotProduct(offset, offset); score > bestScore)
        {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

void Selectable::Select()
{
    Selection::Current().Select(this);
}

void Selectable::Click()
{
    if (!IsAvailable())
        return;
    OnClick();

    // What a listener starts may well outlive the button, but not the scene.
    Component* scene = FindAbove<Scene>(this);
    (scene ? scene : this)->Owned([this] { Clicked.Raise(); });
    Q_EMIT clicked();
}

void Selectable::OnSubmit()
{
    FlashPressed();
    Click();
}

void Selectable::OnMove(Direction direction)
{
    // An explicit neighbour comes back unfiltered, so a hidden one is turned away here and one
    // behind a modal scope in Select.
    if (Selectable* neighbour = FindNeighbour(direction); neighbour && IsActiveInHierarchy(neighbour))
        Selection::Current().Select(neighbour, direction);
}

void Selectable::FlashPressed()
{
    _pressed = true;
    // The wait goes into a task, so OnSubmit carries on to its click while the pressed look lasts.
    Run([this] { return ReleaseSoon(); });
}

Task<> Selectable::ReleaseSoon()
{
    co_await Delay(PressFlash);
    _pressed = false;
}

void Selectable::SelectIfPointedAt()
{
    // A control that opens under a resting mouse must not take the selection from someone who uses keys or types.
    const bool pointing = !Selection::Current().IsNavigating() && QGuiApplication::mouseButtons() == Qt::NoButton;
    // Focus on a visible item that accepts input-method text counts as typing.
    const QQuickItem* focused = window()->activeFocusItem();
    const bool typing = focused && focused->isVisible() && focused->flags().testFlag(ItemAcceptsInputMethod);
    if (selectOnHover() && !typing && pointing && IsAvailable())
        Select();
}

void Selectable::hoverEnterEvent(QHoverEvent*)
{
    if (!IsLive() || !Selection::Current().Admits(*this))
        return;
    _hovered = true;
    // Lets PushModal end this hover if a scope opens over the control, since no leave event need
    // come while the pointer rests.
    Selection::Current().NoteHovered(*this);
    Guarded([this] {
        OnPointerEnter();
        SelectIfPointedAt();
    });
}

void Selectable::hoverMoveEvent(QHoverEvent* event)
{
    // The entry may have been refused, or the hover ended by a modal scope, with the pointer still
    // here. Once the control is admitted, the next move counts as the entry.
    if (!hovered())
        hoverEnterEvent(event);
    else if (event->position() != event->oldPosF())
        Guarded([this] { SelectIfPointedAt(); });
}

void Selectable::hoverLeaveEvent(QHoverEvent*)
{
    LosePointer();
}

void Selectable::LosePointer()
{
    if (!hovered())
        return;
    // Cleared before the hook, so a leave event that follows a hover ended by a modal scope runs
    // no second OnPointerExit.
    _hovered = false;
    if (IsLive())
        Guarded([this] { OnPointerExit(); });
}

void Selectable::mousePressEvent(QMouseEvent*)
{
    if (!IsAvailable())
        return;
    _pressed = true;
    // A control outside navigation can be pressed without taking the selection from another.
    if (navigation() != Navigation::None)
        Select();
}

void Selectable::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging off the control drops the press and dragging back restores it, so the release only
    // has to read the flag.
    _pressed = IsAvailable() && contains(event->position());
}

void Selectable::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = pressed();
    _pressed = false;
    if (wasPressed && contains(event->position()))
        Guarded([this] { Click(); });
}

void Selectable::mouseUngrabEvent()
{
    // Another item has taken the mouse grab, so no release will come here; the press ends without
    // a click.
    _pressed = false;
}
}
