#pragma once

#include "ui_toolkit/selection/selectable_group.h"
#include "ui_toolkit/views/view_context.h"

namespace Crovask::UI
{
/// A view for as long as it is enabled. Its group is in front while it has the focus, which it also takes when one of
/// its controls is selected. To keep the pointer from the views behind it, put its controls in a `ModalScope`.
class View : public Engine::Component, public IView
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::UI::SelectableGroup*, selectableGroup)
    CROVASK_PROPERTY(bool, focusOnEnabled, true)

public:
    using Component::Component;

    Q_INVOKABLE void SetFocusedView() { _viewController->SetFocusedView(this); }
    bool IsFocusedView() const { return _viewController->FocusedView() == this; }

    void FocusGained() override;
    void FocusLost() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override { _viewController->RemoveView(this); }

    /// Calls back on the first player's cancel button until the focus is lost.
    void ListenForCancel(bool onRelease, std::function<void()> callback);

private:
    void ButtonSelected(Engine::Selectable* control);
    bool IsShutOut() const;

    Engine::Injected<ViewContextController> _viewController;
    Engine::Injected<InputManager> _inputManager;
    Subscriptions _whileFocused;
};

/// Answers the cancel button while it has the focus.
class CancelableView : public View
{
    Q_OBJECT
    QML_ELEMENT

public:
    using View::View;

    void FocusGained() override;

    Event<> CancelPressed;
    Q_SIGNAL void cancelPressed();

private:
    void OnCancelButtonPressed();
};

/// Several groups that come to the front together, starting in the one last used. It takes the focus only when asked.
class MultiGroupView : public Engine::Component, public IView
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(Crovask::UI::SelectableGroup, selectableGroups)

public:
    using Component::Component;

    Q_INVOKABLE void SetFocusedView() { _viewController->SetFocusedView(this); }

    void FocusGained() override;
    void FocusLost() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override { _viewController->RemoveView(this); }

private:
    Engine::Injected<ViewContextController> _viewController;
    QPointer<SelectableGroup> _lastFocused;
};
}
