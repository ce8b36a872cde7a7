#pragma once

#include "ui_toolkit/controls/control.h"

namespace Crovask::UI
{
/// A button without a look, which may find its neighbour in another way for each direction.
class ZelvoButton : public Control
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum class NavigationMode
    {
        /// As the button's `navigation` says.
        Inherited,
        Blocked,
        /// To `selectOnUp` and its like.
        Linked,
        Nearest
    };
    Q_ENUM(NavigationMode)

    CROVASK_PROPERTY(NavigationMode, upNavigationMode)
    CROVASK_PROPERTY(NavigationMode, downNavigationMode)
    CROVASK_PROPERTY(NavigationMode, leftNavigationMode)
    CROVASK_PROPERTY(NavigationMode, rightNavigationMode)
    /// A link to a control that is not interactable leads nowhere.
    CROVASK_PROPERTY(bool, checkTargetIsInteractable)
    /// Keys and pads raise `submitted`, and only a pointer `clicked`.
    CROVASK_PROPERTY(bool, separateInputEvents)

public:
    using Control::Control;

    Selectable* FindNeighbour(Engine::Direction direction) const override;
    bool CanSelectSelectable(const Selectable* target) const;

    Event<> Submitted;
    Q_SIGNAL void submitted();

protected:
    void OnSubmit() override;
    void OnClick() override { PlaySound(); }
};
}
