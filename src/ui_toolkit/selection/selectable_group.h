#pragma once

#include "engine/selection/selectable.h"

namespace Crovask::UI
{
class InputManager;

/// The controls of one menu or panel. It chooses which is selected when the menu comes to the front, remembers the last
/// one, and keeps keys and pads out of them while the menu is in the background.
///
/// It selects by itself only while a pad is plugged in or keys are in use, and always at the end of the frame.
class SelectableGroup : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// Its first controls. Left out, they are those that stand inside it when it is created.
    CROVASK_LIST(Crovask::Engine::Selectable, selectables)
    CROVASK_PROPERTY(int, defaultSelected)
    CROVASK_PROPERTY(bool, selectDefaultOnEnable, true)

public:
    using Controls = std::vector<Engine::Selectable*>;

    using Component::Component;
    using Component::SetActive;

    /// Brings the group to the front or sends it to the background. This does not show or hide it.
    void SetActive(bool active, bool selectDefault);
    bool IsInFront() const { return _inFront; }

    Controls Selectables() const;
    bool Contains(const Engine::Selectable* control) const;
    void AddSelectableItem(Engine::Selectable* control, bool updateNavigation = false);
    void InsertSelectableItem(int index, Engine::Selectable* control, bool updateNavigation = false);

    /// A control that leaves with the selection hands it to a neighbour.
    void RemoveSelectableItem(Engine::Selectable* control, bool updateNavigation = false);
    void RefreshWithSelectables(const Controls& controls, bool updateNavigationLinks);

    /// Forgets the controls that have been destroyed.
    void Refresh();
    void Clear();
    virtual void UpdateNavigation() {}

    void SetButtonsInteractive(bool interactive) const;

    /// Controls that are not in the group are left alone.
    void SetSelectablesInteractive(const Controls& controls, bool interactive, bool disableOthers) const;

    Q_INVOKABLE void SelectDefault();
    Q_INVOKABLE void SelectLastOrDefaultSelectable();
    Q_INVOKABLE void SelectFirstInteractable();
    bool CanSelectLastOrDefault() const { return Engine::IsActiveInHierarchy(this); }

    /// One of its controls was selected.
    Event<SelectableGroup&> MenuSelected;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    virtual void UpdateSelectableNavigationState(bool active);

private:
    struct Member
    {
        void SetNavigable(bool navigable);

        QPointer<Engine::Selectable> Control;
        /// Its own mode, while the group has switched it off.
        std::optional<Engine::Selectable::Navigation> CachedMode;
    };

    void ButtonSelected(Engine::Selectable* control);
    bool IsSteered() const;
    Engine::Selectable* LastOrDefault() const;
    void SelectSoon(std::function<Engine::Selectable*()> choose);
    Task<> SelectAtEndOfFrame(std::function<Engine::Selectable*()> choose);

    Engine::Injected<InputManager> _inputManager;
    std::vector<Member> _members;
    QPointer<Engine::Selectable> _lastSelected;
    bool _inFront = true;
};

/// Also links its usable controls from left to right. The links count for those whose navigation is explicit.
class HorizontalSelectableGroup : public SelectableGroup
{
    Q_OBJECT
    QML_ELEMENT
    /// Links them afresh whenever the group comes to the front.
    CROVASK_PROPERTY(bool, autoUpdateNavigation, true)
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, leftFromFirst)
    CROVASK_PROPERTY(Crovask::Engine::Selectable*, rightFromLast)

public:
    using SelectableGroup::SelectableGroup;

    Q_INVOKABLE void UpdateNavigation() override;

protected:
    void UpdateSelectableNavigationState(bool active) override;
    virtual void LinkButtonNavigationHorizontal(Engine::Selectable& current, Engine::Selectable* previous,
                                                Engine::Selectable* next);
};

/// Keeps a control in a group for as long as this is enabled: for controls that a `Repeater` makes, or that come and
/// go.
class SelectableItemGroupUpdater : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::UI::SelectableGroup*, group)
    CROVASK_REQUIRED(Crovask::Engine::Selectable*, selectable)

public:
    using Component::Component;

protected:
    void OnEnabled() override { _group->AddSelectableItem(selectable()); }
    void OnDisabled() override;
};
}
