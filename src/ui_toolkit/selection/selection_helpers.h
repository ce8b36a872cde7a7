#pragma once

#include "ui_toolkit/controls/zelvo_button.h"

namespace Crovask::UI
{
/// Stands for several controls in a chain of links, and hands the selection to the first that can take it.
class ProxyButton : public Engine::Selectable
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(Crovask::Engine::Selectable, selectables)

public:
    using Selectable::Selectable;

protected:
    void OnSelect(std::optional<Engine::Direction> move) override;

private:
    void Update(double deltaTime) override;
};

/// A place that navigation can start from once it is put there, and never arrives at.
class PassThroughProxyButton : public Engine::Selectable
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PassThroughProxyButton(QQuickItem* parent = nullptr) : Selectable(parent)
    {
        SetNavigation(Navigation::None);
    }

protected:
    void OnSelect(std::optional<Engine::Direction>) override { SetNavigation(Navigation::Automatic); }
    void OnDeselect() override { SetNavigation(Navigation::None); }
};

/// Put inside a control. When that disappears with the selection, a usable neighbour gets it.
class SelectableDisabledHandler : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, selectVertical)
    CROVASK_PROPERTY(bool, upFirst)
    CROVASK_PROPERTY(bool, leftFirst)

public:
    using Component::Component;

protected:
    void OnDisabled() override;
};

/// Walks a form with the Tab key, backwards while Shift is held.
class MoveBetweenSelectablesComponent : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(int, moveForwardKey, Qt::Key_Tab)
    /// A key that presses the selected control, besides the usual ones.
    CROVASK_PROPERTY(int, selectKey, Qt::Key_unknown)

public:
    using Component::Component;

    static Engine::Selectable* GetCurrentSelectable();
    static void HandleTabbingToSelectable(bool backwards);
    static void SelectCurrentSelectable();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    bool eventFilter(QObject* window, QEvent* event) override;
};
}
