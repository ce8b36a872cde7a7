/*
 * Builds the list of sizes on offer, and stores, applies and restores the player's choice of size
 * and mode. Initialize fills the list, which the first Tick needs to restore a windowed size.
 * Later ticks compare the window's mode with the last one seen and pass a change from outside
 * through SetScreenMode, so it is stored like a pick. Both setters end in
 * SetScreenResolutionAndMode, which saves, changes the window and announces it later.
 */
#include "ui_toolkit/settings/resolution_manager.h"

#include "app/services/async_service.h"
#include "app/storage/player_prefs.h"
#include "engine/text.h"
#include "runtime/scheduler.h"

#include <QStringList>

namespace Crovask::UI
{
namespace
{
constexpr double WindowShareOfScreen = 0.84;
// A difference between ratios: 16:9 (1.78) and 16:10 (1.6) are too far apart.
constexpr double AspectTolerance = 0.1;

double Aspect(QSize size)
{
    // Without the cast, integer division would make 16:9 and 4:3 both 1.
    return static_cast<double>(size.width()) / size.height();
}
}

void ResolutionManager::Initialize()
{
    const int refreshRate = _display.CurrentResolution().RefreshRate;
    const std::vector<Resolution> reported = _display.Resolutions();
    // Offer keeps the first entry of a size, so those with the current refresh rate go first. If
    // 1920x1080 is reported at 60 and 144 Hz and the monitor runs at 144, the 144 entry stays.
    for (const Resolution& resolution : reported)
        if (resolution.RefreshRate == refreshRate)
            Offer(resolution);
    for (const Resolution& resolution : reported)
        Offer(resolution);
    if (reported.empty())
        for (const QSize size : StandardSizes())
            Offer({size, refreshRate});
    for (const QSize size : _display.NativeSizes())
        Offer({size, 0});

    std::ranges::sort(_supportedResolutions, {},
                      [](const Resolution& entry) { return std::pair(entry.Size.width(), entry.Size.height()); });
    // Reported sizes run from smallest to largest, the standard ones the other way round.
    // WindowedResolution copes with both.
    if (reported.empty())
        std::ranges::reverse(_supportedResolutions);
}

void ResolutionManager::Tick()
{
    if (!_lastFrameMode)
        RestoreStoredChoice();
    else if (_display.Mode() != _lastFrameMode)
        SetScreenMode(_display.Mode());
    _lastFrameMode = _display.Mode();
}

std::optional<int> ResolutionManager::IndexOf(QSize size) const
{
    const auto entry = std::ranges::find(_supportedResolutions, size, &Resolution::Size);
    if (entry == _supportedResolutions.end())
        return std::nullopt;
    return static_cast<int>(entry - _supportedResolutions.begin());
}

QSize ResolutionManager::StoredSize() const
{
    const QStringList sides = Engine::ToQString(_playerPrefs.GetString(SelectedResolutionPref)).split('x');
    // "1600x900" gives 1600x900. Text that is not a number becomes 0, which makes the size empty
    // and so counts as no choice.
    const QSize size = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
    return size.isEmpty() ? QSize() : size;
}

Resolution ResolutionManager::SetScreenMode(FullScreenMode mode)
{
    // WindowedResolution reads the list's first and last entries, so it must not be empty.
    if (_supportedResolutions.empty())
        Initialize();
    const Resolution resolution =
        mode == FullScreenMode::Windowed ? WindowedResolution() : _display.CurrentResolution();
    SetScreenResolutionAndMode(resolution, mode);
    return resolution;
}

void ResolutionManager::SetScreenResolutionAndMode(Resolution resolution, FullScreenMode mode)
{
    _playerPrefs.SetInt(SelectedScreenModePref, static_cast<int>(mode));
    _playerPrefs.SetString(SelectedResolutionPref,
                           fmt::format("{}x{}", resolution.Size.width(), resolution.Size.height()));
    _playerPrefs.SetInt(SelectedRefreshRatePref, resolution.RefreshRate);
    _playerPrefs.Save();

    _display.SetResolution(resolution.Size, mode);
    // Noted here so that the next Tick does not take this change for one from outside.
    _lastFrameMode = _display.Mode();
    _runner.Run(AnnounceChange);
}

Task<> ResolutionManager::AnnounceChange()
{
    // Listeners read the display again when told, so the window gets two frames to settle first.
    co_await NextFrame();
    co_await NextFrame();
    ScreenResolutionChanged.Raise();
}

void ResolutionManager::Offer(Resolution resolution)
{
    if (!IndexOf(resolution.Size))
        _supportedResolutions.push_back(resolution);
}

// Goes straight to the display, so nothing is saved or announced. With no usable choice the window
// stays as it is.
void ResolutionManager::RestoreStoredChoice()
{
    // A size that is no longer offered was chosen on another monitor.
    if (_playerPrefs.GetInt(SelectedScreenModePref) == static_cast<int>(FullScreenMode::FullScreenWindow))
        _display.SetResolution(_display.CurrentResolution().Size, FullScreenMode::FullScreenWindow);
    else if (IndexOf(StoredSize()))
        _display.SetResolution(StoredSize(), FullScreenMode::Windowed);
}

Resolution ResolutionManager::WindowedResolution() const
{
    const QSize screen = _display.CurrentResolution().Size;
    // On a 1920x1080 screen the room is 1613x907, so 1600x900 is chosen if it is offered.
    const QSize room = screen * WindowShareOfScreen;
    const auto suits = [&](const Resolution& entry) {
        return entry.Size.boundedTo(room) == entry.Size &&
               std::abs(Aspect(entry.Size) - Aspect(screen)) <= AspectTolerance;
    };

    // A copy, since reversing the list itself would change the indices that selectors use.
    std::vector<Resolution> largestFirst = _supportedResolutions;
    if (largestFirst.front().Size.width() < largestFirst.back().Size.width())
        std::ranges::reverse(largestFirst);
    const auto best = std::ranges::find_if(largestFirst, suits);
    // If nothing suits, the smallest entry is taken.
    return best == largestFirst.end() ? largestFirst.back() : *best;
}
}
