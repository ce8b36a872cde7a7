/*
 * Keeps the frame pacing in two places: the stored preferences, and the live VSyncCount and
 * TargetFrameRate on the Stage. Initialize copies the first to the second, and the setters change
 * both and then announce it. A count of 0 means no vertical sync; otherwise it is the delay plus
 * one.
 */
#include "ui_toolkit/settings/performance_service.h"

#include "app/storage/player_prefs.h"
#include "engine/stage.h"
#include "ui_toolkit/settings/display.h"

namespace Crovask::UI
{
using Engine::Stage;

void PerformanceService::Initialize()
{
    // Applied without raising SettingsUpdated.
    ApplyPreferences();
    LogPerformanceInfo();
}

bool PerformanceService::VSyncEnabled() const
{
    return Stage::Current().VSyncCount != 0;
}

void PerformanceService::SetVSyncEnabled(bool enabled)
{
    // Stored first, because ApplyPreferences reads the value back.
    _playerPrefs.SetBool(VSyncEnabledKey, enabled);
    ApplyPreferences();
    Announce();
}

bool PerformanceService::VSyncEnabledPreference() const
{
    return _playerPrefs.GetBool(VSyncEnabledKey, true);
}

int PerformanceService::VSyncDelay() const
{
    // A count of 2 is a delay of 1. No vertical sync also gives 0, so only VSyncEnabled tells the
    // two apart.
    return std::max(0, Stage::Current().VSyncCount - 1);
}

void PerformanceService::SetVSyncDelay(int delay)
{
    // The count is kept from going below 0, but the delay is stored as given.
    Stage::Current().VSyncCount = std::max(0, delay + 1);
    _playerPrefs.SetInt(VSyncDelayKey, delay);
    Announce();
}

int PerformanceService::VSyncDelayPreference() const
{
    return _playerPrefs.GetInt(VSyncDelayKey, DefaultVSyncDelay);
}

int PerformanceService::TargetFramerate() const
{
    return Stage::Current().TargetFrameRate;
}

void PerformanceService::SetTargetFramerate(int framerate)
{
    Stage::Current().TargetFrameRate = framerate;
    _playerPrefs.SetInt(TargetFramerateKey, framerate);
    Announce();
}

int PerformanceService::TargetFrameratePreference() const
{
    return _playerPrefs.GetInt(TargetFramerateKey, DefaultTargetFramerate);
}

int PerformanceService::ExpectedFramerate() const
{
    const int count = Stage::Current().VSyncCount;
    // At 144 Hz a count of 2 gives 72. Division drops fractions, so 75 Hz gives 37. Without
    // vertical sync the result can be DefaultTargetFramerate, which is negative, and callers must
    // handle that.
    return count > 0 ? RefreshRate() / count : TargetFramerate();
}

int PerformanceService::RefreshRate() const
{
    return _display.CurrentResolution().RefreshRate;
}

void PerformanceService::Announce() const
{
    SettingsUpdated.Raise();
    LogPerformanceInfo();
}

void PerformanceService::ApplyPreferences() const
{
    const bool synced = VSyncEnabledPreference();
    Stage::Current().VSyncCount = synced ? VSyncCountFromDelayPreference() : 0;
    // While synced, the stored target rate is not applied but stays in the preferences, and it
    // returns when vertical sync is switched off through SetVSyncEnabled.
    Stage::Current().TargetFrameRate = synced ? DefaultTargetFramerate : TargetFrameratePreference();
}

void PerformanceService::LogPerformanceInfo() const
{
    if (!VSyncEnabled())
    {
        Log::Info("VSync disabled");
        Log::Info("Target framerate: {}", TargetFramerate());
        return;
    }
    const int rate = RefreshRate();
    Log::Info("VSync Enabled with count of: {}", Stage::Current().VSyncCount);
    Log::Info("Refresh Rate = {} Hz", rate);
    // These are the rates for counts of 4, 3, 2 and 1: at 60 Hz 15, 20, 30 and 60.
    Log::Info("FPS with VSync enabled will be one of {}, {}, {} or {}", rate / 4, rate / 3, rate / 2, rate);
    Log::Info("Target framerate: {}", TargetFramerate());
    Log::Info("Expected FPS: {}", ExpectedFramerate());
}
}
