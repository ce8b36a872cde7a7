#pragma once

#include <QSize>

#include <vector>

class QWindow;

namespace Crovask::UI
{
struct Resolution
{
    bool operator==(const Resolution&) const = default;

    QSize Size;
    int RefreshRate = 0;
};

/// The numbers are stored in the preferences.
enum class FullScreenMode
{
    FullScreenWindow = 1,
    Windowed = 3
};

/// The monitors, and the game's window on one of them. Sizes are in pixels.
class IDisplay
{
public:
    virtual ~IDisplay() = default;

    /// That of the monitor, whatever the window's size.
    virtual Resolution CurrentResolution() const = 0;

    /// Empty when the platform cannot tell.
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual std::vector<QSize> NativeSizes() const = 0;

    virtual QSize WindowSize() const = 0;
    virtual FullScreenMode Mode() const = 0;
    virtual void SetResolution(QSize size, FullScreenMode mode) = 0;
};

/// Common sizes of monitors, largest first.
std::vector<QSize> StandardSizes();

/// It never changes the monitor's own mode: a full-screen window has the monitor's size.
class WindowDisplay final : public IDisplay
{
public:
    explicit WindowDisplay(QWindow& window) : _window(window) {}

    Resolution CurrentResolution() const override;

    /// The standard sizes that the window can take on its monitor.
    std::vector<Resolution> Resolutions() const override;
    std::vector<QSize> NativeSizes() const override;
    QSize WindowSize() const override;
    FullScreenMode Mode() const override;
    void SetResolution(QSize size, FullScreenMode mode) override;

private:
    QWindow& _window;
};
}
