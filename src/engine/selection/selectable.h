#pragma once

#include "engine/objects/component.h"

#include <optional>

namespace Crovask::Engine
{
enum class Direction
{
    Left,
    Up,
    Right,
    Down
};

/// Of length 1; y grows downwards.
QPointF UnitVector(Direction direction);
Direction Opposite(Direction direction);

/// A control that can hold the selection and be pressed. Mouse, touch, keys, pad and the virtual cursor all end in
/// `Click`. It draws nothing: QML binds its look to `usable`, `hovered`, `pressed` and `focusShown`.
class Selectable : public Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Navigation
    {
        None,
        Horizontal,
        Vertical,
        Automatic,
        Explicit
    };
    Q_ENUM(Navigation)

    CROVASK_PROPERTY(bool, interactable, true)
    CROVASK_PROPERTY(Navigation, navigation, Navigation::Automatic)
    /// The neighbours of `Explicit` navigation.
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, selectOnLeft)
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, selectOnUp)
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, selectOnRight)
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, selectOnDown)
    CROVASK_PROPERTY(bool, selectOnHover)

    /// Interactable, and not below an item whose `enabled` is off.
    CROVASK_PROPERTY(bool, usable, true)
    CROVASK_PROPERTY(bool, selected)
    CROVASK_PROPERTY(bool, hovered)
    CROVASK_PROPERTY(bool, pressed)
    /// Selected while keys or a pad are in use.
    CROVASK_PROPERTY(bool, focusShown)
    /// Also moved to by them, rather than handed the focus when a dialog closed or a screen opened: the player has
    /// come to it, and its tooltip may speak.
    CROVASK_PROPERTY(bool, focusSteered)

public:
    explicit Selectable(QQuickItem* parent = nullptr);

    bool IsInteractable() const { return interactable() && isEnabled(); }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    void SetNavigation(Navigation mode) { _navigation = mode; }

    /// Active, interactable and not shut out by a `ModalScope`.
    bool IsAvailable() const;

    Selectable* ExplicitNeighbour(Direction direction) const;
    void SetExplicitNeighbour(Direction direction, Selectable* neighbour);

    /// Where a move in that direction leads, by the navigation mode.
    virtual Selectable* FindNeighbour(Direction direction) const;

    /// The available control that is nearest and best aligned in that direction, whatever the navigation mode.
    Selectable* FindInDirection(QPointF direction) const;

    Q_INVOKABLE void Select();

    /// Presses it as a player would; nothing happens unless it is available.
    Q_INVOKABLE void Click();

    Event<> Clicked;
    Q_SIGNAL void clicked();

protected:
    friend class Selection;

    /// `move` is the direction by which navigation arrived, if it did.
    virtual void OnSelect(std::optional<Direction> /*move*/) {}
    virtual void OnDeselect() {}

    /// The submit button was pressed while it was selected. This clicks it.
    virtual void OnSubmit();
    virtual void OnClick() {}

    /// A direction was pressed while it was selected. This selects the neighbour; a slider would slide instead.
    virtual void OnMove(Direction direction);
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

    /// Shows the pressed look for a moment.
    void FlashPressed();

    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Left unaccepted, the second of two quick taps would be dropped.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseUngrabEvent() override;

private:
    Task<> ReleaseSoon();
    void SelectIfPointedAt();
    /// Hover ends, whether the pointer went or a modal scope opened over it.
    void LosePointer();
};

/// A list or panel that a pad's scroll actions can move. They reach the nearest one on or above the selection.
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;

    /// Positive is right and up.
    virtual void OnScroll(QPointF delta) = 0;
};
}
