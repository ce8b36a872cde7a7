#pragma once

#include "runtime/event.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::UI
{
class IDisplay;

/// The pace of the frames: one for every so many refreshes of the screen, or a target rate without vertical sync. The
/// choice reaches the disk with the preferences' next save.
class PerformanceService
{
public:
    static constexpr auto VSyncEnabledKey = "gfx_vsync_enabled";
    static constexpr auto VSyncDelayKey = "gfx_vsync_delay";
    static constexpr auto TargetFramerateKey = "gfx_target_framerate";
    static constexpr int DefaultVSyncDelay = 1;
    /// The screen's own rate.
    static constexpr int DefaultTargetFramerate = -1;

    PerformanceService(App::IPlayerPrefs& playerPrefs, const IDisplay& display)
        : _playerPrefs(playerPrefs), _display(display)
    {}

    void Initialize();

    bool VSyncEnabled() const;
    void SetVSyncEnabled(bool enabled);
    bool VSyncEnabledPreference() const;

    /// The refreshes that are skipped between two frames. Setting it turns vertical sync on, or off if it is negative,
    /// without touching that preference.
    int VSyncDelay() const;
    void SetVSyncDelay(int delay);
    int VSyncDelayPreference() const;
    int VSyncCountFromDelayPreference() const { return VSyncDelayPreference() + 1; }

    int TargetFramerate() const;
    void SetTargetFramerate(int framerate);
    int TargetFrameratePreference() const;

    int ExpectedFramerate() const;
    int RefreshRate() const;

    static inline Event<> SettingsUpdated;

private:
    void Announce() const;
    void ApplyPreferences() const;
    void LogPerformanceInfo() const;

    App::IPlayerPrefs& _playerPrefs;
    const IDisplay& _display;
};
}
