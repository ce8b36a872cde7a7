#pragma once

#include "ui_toolkit/controls/value_controls.h"

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::UI
{
class IDisplay;
class PerformanceService;
class ResolutionManager;

/// Shows the window's mode and size, also when they change behind its back, and passes the player's picks on.
class DisplayResolutionController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::UI::Toggle*, windowedToggle)
    CROVASK_REQUIRED(Crovask::UI::Selector*, resolutionSelector)

public:
    using Component::Component;

protected:
    void OnEnabled() override;

private:
    void SelectFullScreenModeOption(bool windowed);
    void SelectScreenResOption(int index);
    void ShowChoice();

    Engine::Injected<ResolutionManager> _resolutionManager;
    Engine::Injected<IDisplay> _display;
};

/// Vertical sync, the rate that goes with it being on or off, and the frame rate to expect.
class FramerateSettingsController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::UI::Toggle*, vSyncToggle)
    CROVASK_REQUIRED(Crovask::UI::Selector*, vSyncDelaySelector)
    CROVASK_REQUIRED(Crovask::UI::Selector*, framerateSelector)
    CROVASK_PROPERTY(QString, framerateInfo)

public:
    using Component::Component;

protected:
    void OnEnabled() override;

private:
    void FillOptions();
    void UpdateUIOptionsState();

    Engine::Injected<PerformanceService> _performance;
    Engine::Injected<ILocalisationService> _localisation;
};
}
