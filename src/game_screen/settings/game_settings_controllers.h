#pragma once

#include "state/localisation.h"
#include "ui_toolkit/settings/settings_controls.h"

// The settings that are the game's own. They lie on this floor so that the pause menu can show them too.

namespace Crovask::Gameplay
{
/// The switch above the single confirmations. It is on, and stores so, exactly when one of them is.
class ConfirmActionToggleController : public UI::SettingsToggleController
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(Crovask::UI::SettingsToggleController, childToggles)

public:
    std::string PrefKey() const override { return "ConfirmActions"; }

protected:
    void OnEnabled() override;

private:
    void UpdateChildToggles(bool isOn);
    void UpdateSelf(bool anyChildIsOn);
};

/// The guide's switch. The guide hears of a change at once, in a game as in the menu.
class InteractiveGuideToggleController : public UI::SettingsToggleController
{
    Q_OBJECT
    QML_ELEMENT

public:
    std::string PrefKey() const override { return "InteractiveGuideEnabled"; }
    void Commit() override;
};

/// Makes every entry of the guide unread. The button can be pressed once some entry has been read since the last reset.
class InteractiveGuideResetButtonController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Engine::Selectable*, button)

public:
    using Component::Component;

    static inline Event<> GuideReset;

    Q_INVOKABLE void ResetGuides();
    void UpdateButtonState(bool interactable) { _button->SetInteractable(interactable); }

protected:
    void OnEnabled() override;

private:
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
};

/// Keeps a selector and a preference, the index of the chosen option, in step.
class SettingsArrowedSelectorController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::UI::Selector*, selector)
    CROVASK_REQUIRED(QString, prefKey)
    CROVASK_REQUIRED(QStringList, optionKeys)
    CROVASK_PROPERTY(int, defaultValue)

protected:
    void OnEnabled() override;
    virtual void Commit(int value);

private:
    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
};

/// For the names and numbers on the map, which follow at once.
class MapLabelSelectorController : public SettingsArrowedSelectorController
{
    Q_OBJECT
    QML_ELEMENT

protected:
    void Commit(int value) override;
};
}
