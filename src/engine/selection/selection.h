#pragma once

#include "engine/selection/selectable.h"

#include <vector>

namespace Crovask::Engine
{
class ModalScope;

/// The one selected control, the way keys and pads move it, and the stack of modal scopes that confine it.
class Selection
{
public:
    explicit Selection(QQuickItem& root) : _root(root) {}

    /// The selection of the stage.
    static Selection& Current();

    Selectable* Selected() const { return _selected; }

    /// Null clears the selection. A control that a modal scope shuts out is not taken.
    void Select(Selectable* control, std::optional<Direction> move = {});

    /// Of several requests in one frame the last wins.
    void SelectAtEndOfFrame(Selectable* control) { _deferred.emplace_back(control); }

    /// With nothing usable selected, this picks a control to start from.
    void Move(Direction direction);
    void Submit();
    void Scroll(QPointF delta);

    /// The available controls that navigation may reach, in the order of the scene.
    std::vector<Selectable*> Navigable() const;

    /// Whether keys or a pad were used more recently than a pointer.
    bool IsNavigating() const { return _navigating; }
    void SetNavigating(bool navigating);

    void PushModal(ModalScope& scope);
    void RemoveModal(const ModalScope& scope);
    ModalScope* TopModal() const;
    bool Admits(const QQuickItem& object) const;

    /// The pointer has come onto it. A modal scope that opens over it while the pointer rests there ends its hover,
    /// since it can no longer be pressed.
    void NoteHovered(Selectable& control);

    void EndFrame();

    /// A notice that closes by itself may go just as a player presses a key or a button of his pad to close it, and
    /// the press would fall on whatever is selected behind it or comes up next. For `grace` from now, keys and pads
    /// press nothing, and a control that the game selects meanwhile, as the next prompt comes up, only `grace` after
    /// that. The pointer presses what it is on, which the player sees.
    void HoldPresses(Seconds grace);
    bool HoldsPresses() const;

    /// Off, keys and pads neither move nor submit.
    bool SendNavigationEvents = true;

    /// Raised with the new selection, which may be null.
    Event<Selectable*> Changed;

private:
    struct Modal
    {
        ModalScope* Scope;
        QPointer<Selectable> SelectedBefore;
    };

    bool HasLiveSelection() const;
    void SelectStartingPoint();

    QQuickItem& _root;
    QPointer<Selectable> _selected;
    std::vector<QPointer<Selectable>> _deferred;
    std::vector<Modal> _modals;
    std::vector<QPointer<Selectable>> _hovered;
    bool _navigating = false;
    bool _modalsChanged = false;
    Seconds _pressesHeldUntil{};
    Seconds _pressGrace{};
};
}
