#pragma once

#include "runtime/event.h"
#include "ui_toolkit/settings/display.h"

#include <optional>

namespace Crovask::App
{
class CoroutineRunner;
class IPlayerPrefs;
}

namespace Crovask::UI
{
/// Works out the resolutions to offer, applies and stores the player's choice, and follows a change to or from full
/// screen that was made outside the game.
class ResolutionManager
{
public:
    static constexpr auto SelectedScreenModePref = "SelectedScreenMode";
    static constexpr auto SelectedResolutionPref = "SelectedResolution";
    static constexpr auto SelectedRefreshRatePref = "SelectedRefreshRate";

    ResolutionManager(App::CoroutineRunner& runner, App::IPlayerPrefs& playerPrefs, IDisplay& display)
        : _runner(runner), _playerPrefs(playerPrefs), _display(display)
    {}

    void Initialize();

    /// The first tick, when the window is open, brings back the stored choice.
    void Tick();

    const std::vector<Resolution>& GetSupportedResolutions() const { return _supportedResolutions; }

    /// The index of that size among them.
    std::optional<int> IndexOf(QSize size) const;

    /// Invalid when none is stored, or what is stored is no size.
    QSize StoredSize() const;

    /// Full screen takes the monitor's size, and a window the largest of the monitor's shape that leaves a margin.
    Resolution SetScreenMode(FullScreenMode mode);
    void SetScreenResolutionAndMode(Resolution resolution, FullScreenMode mode);

    /// Two frames after a choice was applied.
    static inline Event<> ScreenResolutionChanged;

private:
    static Task<> AnnounceChange();
    void Offer(Resolution resolution);
    void RestoreStoredChoice();
    Resolution WindowedResolution() const;

    App::CoroutineRunner& _runner;
    App::IPlayerPrefs& _playerPrefs;
    IDisplay& _display;
    std::vector<Resolution> _supportedResolutions;
    std::optional<FullScreenMode> _lastFrameMode;
};
}
