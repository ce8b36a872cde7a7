/*
 * Connects the graphics settings' toggles and selectors to ResolutionManager and
 * PerformanceService. On enabling, each controller fills its selectors, shows the current state
 * and then subscribes, both to the player's picks and to the services' change events. Picks go to
 * the service, and its event leads back to the method that shows the state, so the controls also
 * follow changes made elsewhere. Selectors deal in indices, so the order of the options must match
 * the list that an index is looked up in.
 */
#include "ui_toolkit/settings/graphics_controllers.h"

#include "state/localisation.h"
#include "ui_toolkit/settings/performance_service.h"
#include "ui_toolkit/settings/resolution_manager.h"

namespace Crovask::UI
{
namespace
{
// Bounds both the options and the shown value: delays 0 to 2.
constexpr int VSyncDelayCount = 3;
// A selector index is a position in this array. The first entry, the screen's own rate, is also
// the fallback for a stored rate that is not listed.
constexpr std::array Framerates{PerformanceService::DefaultTargetFramerate, 30, 60, 90, 120, 144};

std::string FramerateText(int framerate)
{
    return fmt::format("{} FPS", framerate);
}
}

void DisplayResolutionController::OnEnabled()
{
    std::vector<std::string> sizes;
    // Option i must stay entry i of the supported resolutions, since SelectScreenResOption and
    // IndexOf use the same index.
    for (const Resolution& resolution : _resolutionManager->GetSupportedResolutions())
        sizes.push_back(fmt::format("{} x {}", resolution.Size.width(), resolution.Size.height()));
    _resolutionSelector->SetOptions(sizes);
    ShowChoice();

    _whileEnabled +=
        _windowedToggle->ValueChanged.Subscribe(this, &DisplayResolutionController::SelectFullScreenModeOption);
    _whileEnabled +=
        _resolutionSelector->ValueChanged.Subscribe(this, &DisplayResolutionController::SelectScreenResOption);
    _whileEnabled +=
        ResolutionManager::ScreenResolutionChanged.Subscribe(this, &DisplayResolutionController::ShowChoice);
}

void DisplayResolutionController::SelectFullScreenModeOption(bool windowed)
{
    _resolutionManager->SetScreenMode(windowed ? FullScreenMode::Windowed : FullScreenMode::FullScreenWindow);
    // Shown at once, because ScreenResolutionChanged is raised only some frames later.
    ShowChoice();
}

void DisplayResolutionController::SelectScreenResOption(int index)
{
    // Picking a size keeps the current mode; at() throws for an index outside the list.
    _resolutionManager->SetScreenResolutionAndMode(_resolutionManager->GetSupportedResolutions().at(index),
                                                   _display->Mode());
}

void DisplayResolutionController::ShowChoice()
{
    // A full-screen window always has the monitor's size.
    const bool windowed = _display->Mode() == FullScreenMode::Windowed;
    _windowedToggle->SetOn(windowed);
    _resolutionSelector->SetInteractable(windowed);

    // The first of these sizes that is on offer is shown. Without a stored choice, StoredSize is
    // an empty QSize, so the window's own size is tried next. If none is listed, the selector
    // keeps its value.
    for (const QSize size :
         {_resolutionManager->StoredSize(), _display->WindowSize(), _display->CurrentResolution().Size})
        if (const std::optional<int> index = _resolutionManager->IndexOf(size))
            return _resolutionSelector->SetValue(*index);
}

void FramerateSettingsController::OnEnabled()
{
    // The options have to exist before an index among them is set.
    FillOptions();
    UpdateUIOptionsState();

    _whileEnabled += _vSyncToggle->ValueChanged.Subscribe([this](bool on) { _performance->SetVSyncEnabled(on); });
    _whileEnabled +=
        _vSyncDelaySelector->ValueChanged.Subscribe([this](int delay) { _performance->SetVSyncDelay(delay); });
    _whileEnabled += _framerateSelector->ValueChanged.Subscribe(
        [this](int index) { _performance->SetTargetFramerate(Framerates.at(index)); });
    _whileEnabled +=
        PerformanceService::SettingsUpdated.Subscribe(this, &FramerateSettingsController::UpdateUIOptionsState);
}

void FramerateSettingsController::FillOptions()
{
    std::vector<std::string> delays;
    // The delay is the text key's suffix and the option's index alike, so the selector's value can
    // be passed to SetVSyncDelay as it is.
    for (int delay = 0; delay < VSyncDelayCount; ++delay)
        delays.push_back(_localisation->GetText(fmt::format("settings_graphics_vsync_delay_{}", delay)));
    _vSyncDelaySelector->SetOptions(delays);

    std::vector<std::string> rates;
    for (const int rate : Framerates)
        rates.push_back(rate > 0 ? FramerateText(rate) : _localisation->GetText("settings_graphics_screen_rate"));
    _framerateSelector->SetOptions(rates);
}

void FramerateSettingsController::UpdateUIOptionsState()
{
    // The toggle shows the live state, while the two selectors show stored preferences.
    _vSyncToggle->SetOn(_performance->VSyncEnabled());
    // A stored delay of 5 is shown as 2, and a negative one as 0.
    _vSyncDelaySelector->SetValue(std::clamp(_performance->VSyncDelayPreference(), 0, VSyncDelayCount - 1));

    const auto rate = std::ranges::find(Framerates, _performance->TargetFrameratePreference());
    if (rate == Framerates.end())
        Log::Warning("Failed to find drop down index for framerate option {}", _performance->TargetFramerate());
    _framerateSelector->SetValue(rate == Framerates.end() ? 0 : static_cast<int>(rate - Framerates.begin()));

    // Without vertical sync, a target of -1 makes this negative, and the screen's refresh rate is
    // shown instead. At 60 Hz with a count of 2 it is 30.
    const int expected = _performance->ExpectedFramerate();
    _framerateInfo =
        _localisation->GetText("settings_graphics_expected_framerate",
                               {{"{framerate}", FramerateText(expected > 0 ? expected : _performance->RefreshRate())}});
}
}
