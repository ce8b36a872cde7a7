/*
 * Answers questions about the monitors and moves the game's window between full screen and
 * windowed through Qt. Qt measures in device-independent units while IDisplay speaks in pixels, so
 * sizes are multiplied by the device pixel ratio on the way out and divided by it on the way in.
 * Nothing is cached: each call reads the window and the screen it is on at that moment.
 */
#include "ui_toolkit/settings/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace Crovask::UI
{
namespace
{
// A screen that Qt gives as 1280x720 with a ratio of 1.5 has 1920x1080 pixels.
QSize PixelsOf(const QScreen& screen)
{
    return screen.size() * screen.devicePixelRatio();
}
}

std::vector<QSize> StandardSizes()
{
    return {{5120, 2880}, {4096, 2304}, {4096, 2160}, {3840, 2400}, {3840, 2160}, {3360, 2100}, {3240, 2160},
            {3200, 2000}, {3200, 1800}, {3000, 2000}, {2880, 1800}, {2800, 1750}, {2736, 1824}, {2700, 1800},
            {2560, 1600}, {2560, 1440}, {2400, 1500}, {2280, 1520}, {2256, 1504}, {2160, 1440}, {2048, 1152},
            {1920, 1280}, {1920, 1200}, {1920, 1080}, {1862, 1048}, {1800, 1200}, {1768, 992},  {1680, 1050},
            {1600, 1200}, {1600, 1080}, {1600, 1024}, {1600, 1000}, {1600, 900},  {1440, 1080}, {1440, 960},
            {1440, 900},  {1400, 1050}, {1400, 875},  {1366, 768},  {1360, 768},  {1280, 1024}, {1280, 960},
            {1280, 900},  {1280, 854},  {1280, 800},  {1280, 768},  {1280, 720},  {1200, 900},  {1200, 800},
            {1200, 750},  {1176, 664},  {1152, 864},  {1152, 768},  {1093, 614},  {1024, 768},  {1024, 600},
            {1024, 576},  {960, 720},   {960, 640},   {854, 480},   {800, 600},   {800, 480},   {768, 576},
            {720, 480},   {640, 480}};
}

Resolution WindowDisplay::CurrentResolution() const
{
    // Rounding turns a rate such as 59.94 into 60, so that rates can be compared as whole numbers.
    return {PixelsOf(*_window.screen()), qRound(_window.screen()->refreshRate())};
}

std::vector<Resolution> WindowDisplay::Resolutions() const
{
    const Resolution monitor = CurrentResolution();
    const QSize smallest = _window.minimumSize() * _window.devicePixelRatio();
    std::vector<Resolution> possible;
    // A size fits if clamping leaves it unchanged. With a 1920x1080 monitor and a 1280x720
    // minimum, 1920x1200 shrinks to 1920x1080 and 1024x768 grows to 1280x768, so both are left
    // out.
    for (const QSize size : StandardSizes())
        if (size.boundedTo(monitor.Size).expandedTo(smallest) == size)
            possible.push_back({size, monitor.RefreshRate});
    return possible;
}

std::vector<QSize> WindowDisplay::NativeSizes() const
{
    std::vector<QSize> sizes;
    for (const QScreen* screen : QGuiApplication::screens())
        sizes.push_back(PixelsOf(*screen));
    return sizes;
}

QSize WindowDisplay::WindowSize() const
{
    return _window.size() * _window.devicePixelRatio();
}

FullScreenMode WindowDisplay::Mode() const
{
    // A maximised window counts as windowed.
    return _window.windowStates().testFlag(Qt::WindowFullScreen) ? FullScreenMode::FullScreenWindow
                                                                 : FullScreenMode::Windowed;
}

void WindowDisplay::SetResolution(QSize size, FullScreenMode mode)
{
    // The size is ignored here, as the window takes that of the monitor.
    if (mode == FullScreenMode::FullScreenWindow)
        return _window.setWindowStates(Qt::WindowFullScreen);

    QRect frame({}, size / _window.devicePixelRatio());
    // The available geometry leaves out space reserved by the system, such as a taskbar.
    frame.moveCenter(_window.screen()->availableGeometry().center());
    // The state is cleared first, so that the geometry goes to an ordinary window and not to a
    // full-screen or maximised one.
    _window.setWindowStates(Qt::WindowNoState);
    _window.setGeometry(frame);
}
}
