#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickWindow>

#include <filesystem>
#include <map>
#include <memory>

namespace Crovask::Engine
{
class Gamepads;
}

namespace Crovask::BootScene
{
/// The window that tells a player who started a second copy, from a menu as often as not, that the game already runs
/// on this data folder. It stands alone: no stage, no sound, no services, and nothing in the folder is opened.
class AlreadyRunningNotice : public QObject
{
    Q_OBJECT

public:
    /// The notice for a screen of the primary screen's size, or of `screen`'s.
    explicit AlreadyRunningNotice(const std::filesystem::path& folder);
    AlreadyRunningNotice(const std::filesystem::path& folder, QSize screen);
    ~AlreadyRunningNotice() override;

    /// False where no player can see a window, as on the offscreen platform: there the line on the terminal is all.
    static bool CanBeSeen();

    /// Shows the notice and waits until the player closes it by its button, Enter, Escape or a pad's button.
    void Run();

    QQuickWindow& Window() const { return *_window; }
    bool IsOpen() const { return _window->isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadPads();

    QQmlEngine _qml;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<Engine::Gamepads> _pads;
    /// Each pad, and whether all its buttons have been up since the notice opened.
    std::map<int, bool> _padsReady;
};
}
