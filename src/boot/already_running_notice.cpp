/*
 * Shows a window of its own and blocks in Run until that window is hidden. The button, the keys in
 * eventFilter and the pads in ReadPads all end in a hide, and the change of visibility ends the
 * event loop. The pads are read only while Run lasts.
 */
#include "boot/already_running_notice.h"

#include "engine/input/gamepads.h"
#include "engine/resources.h"
#include "engine/stage.h"
#include "runtime/error.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace Crovask::BootScene
{
namespace
{
/// Design units to pixels: the game's own measures, read at the height of a 900-line screen.
double ScaleFor(const QSize& screen)
{
    // The tighter side decides, within 0.8 and 2: a screen of 1920 by 1080 gives 1.2, and one of
    // 3840 by 2160 gives 2 rather than 2.4.
    return std::clamp(std::min(screen.width() / 1600.0, screen.height() / 900.0), 0.8, 2.0);
}
}

AlreadyRunningNotice::AlreadyRunningNotice(const std::filesystem::path& folder)
    : AlreadyRunningNotice(folder, QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize()
                                                                    : Engine::Stage::DesignSize)
{}

AlreadyRunningNotice::AlreadyRunningNotice(const std::filesystem::path& folder, QSize screen)
{
    Engine::RegisteredModules();
    _qml.addImportPath(Engine::ResourceRoot());
    QQmlComponent component(&_qml);
    component.setData("import Crovask.Boot\nAlreadyRunningNotice {}", QUrl("qrc:/inline/already_running"));
    // The window is made by _qml, which is declared before _window and so outlives it. A failed
    // creation, or a root that is no window, gives null, which the next check reports.
    _window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
        {{"folder", QString::fromStdString(folder.string())}, {"scale", ScaleFor(screen)}})));
    Require(_window != nullptr, "The notice cannot be made: {}", component.errorString().toStdString());
    // The signal is declared in QML and QQuickWindow has none of that name, so it is connected by
    // its string.
    connect(_window.get(), SIGNAL(dismissed()), _window.get(), SLOT(hide()));
    // Its one button is the only thing to press, so the keys that press a button close it wherever the focus is.
    _window->installEventFilter(this);
    if (CanBeSeen())
    {
        _window->setMinimumSize(_window->size());
        _window->setMaximumSize(_window->size());
    }
}

// Defined here, where Gamepads is a complete type, as the unique_ptr to it needs.
AlreadyRunningNotice::~AlreadyRunningNotice() = default;

bool AlreadyRunningNotice::CanBeSeen()
{
    return QGuiApplication::platformName() != "offscreen" && QGuiApplication::platformName() != "minimal";
}

void AlreadyRunningNotice::Run()
{
    QEventLoop loop;
    connect(_window.get(), &QWindow::visibleChanged, &loop, [&](bool visible) {
        if (!visible)
            loop.quit();
    });
    _pads = std::make_unique<Engine::Gamepads>();
    // A pad starts as not ready, and ReadPads makes it ready at the first reading with both submit
    // and cancel up.
    const Subscription added =
        _pads->Added.Subscribe([this](const Engine::Gamepad& pad) { _padsReady[pad.Id] = false; });
    const Subscription removing =
        _pads->Removing.Subscribe([this](const Engine::Gamepad& pad) { _padsReady.erase(pad.Id); });
    QTimer pads;
    connect(&pads, &QTimer::timeout, this, &AlreadyRunningNotice::ReadPads);
    pads.start(30);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        _window->setPosition(screen->availableGeometry().center() - QPoint(_window->width(), _window->height()) / 2);
    _window->show();
    _window->requestActivate();
    // A window hidden before this point has already sent its quit, which would not end a loop
    // entered afterwards.
    if (_window->isVisible())
        loop.exec();
    _padsReady.clear();
    _pads.reset();
}

bool AlreadyRunningNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space)
    {
        _window->hide();
        // Swallowed, so that the item with the focus does not act on the same key as well.
        return true;
    }
    return false;
}

void AlreadyRunningNotice::ReadPads()
{
    // Comes before the loop, since the handlers set in Run add to and erase from the map that the
    // loop walks.
    _pads->Poll();
    for (auto& [id, ready] : _padsReady)
    {
        Engine::ActionValues values{};
        _pads->Read(id, values);
        const bool pressed = values[static_cast<std::size_t>(Engine::InputAction::UISubmit)] > 0.5 ||
                             values[static_cast<std::size_t>(Engine::InputAction::UICancel)] > 0.5;
        // A button held as the window opens, as the one that started the game from a launcher, closes nothing until
        // it has been let go.
        if (pressed && ready)
        {
            _window->hide();
            return;
        }
        ready = !pressed;
    }
}
}
