/*
 * Sizes, titles and shows the game's window under an icon painted in code, whose colours are read
 * through the current stage, so a stage has to exist first.
 */
#include "boot/game_window.h"

#include "app/platform/application.h"
#include "engine/stage.h"
#include "engine/text.h"
#include "engine/view/emblem.h"
#include "runtime/error.h"

#include <QIcon>
#include <QPainter>
#include <QQmlComponent>
#include <QScreen>
#include <QWindow>

namespace Crovask::BootScene
{
namespace
{
constexpr QSize SmallestWindow{960, 540};

/// Leaves room for the window's frame.
constexpr double ShareOfScreen = 0.92;

QColor ThemeColour(const char* name)
{
    // C++ reaches the theme through a throwaway QML object whose one property evaluates to the
    // colour; the object is deleted once the colour is copied out.
    const std::unique_ptr<QObject> swatch(
        Engine::Stage::Current().Compile(QString("QtObject { property color value: Theme.%1 }").arg(name)).create());
    Require(swatch != nullptr, "The theme does not load");
    return swatch->property("value").value<QColor>();
}

QIcon ApplicationIcon()
{
    constexpr int Side = 256;
    QImage seal(Side, Side, QImage::Format_ARGB32_Premultiplied);
    seal.fill(Qt::transparent);

    QPainter painter(&seal);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeColour("gold"), 12));
    painter.setBrush(ThemeColour("blood"));
    painter.drawEllipse(seal.rect().adjusted(8, 8, -8, -8));
    // The emblem starts at 256 / 8 = 32 and is 192 wide, which leaves 32 on the far side too and
    // centres it.
    painter.drawImage(Side / 8, Side / 8, Engine::DrawEmblem("bat", Side * 3 / 4, ThemeColour("paper")));
    painter.end();

    QIcon icon;
    for (const int size : {32, 64, 128})
        icon.addPixmap(QPixmap::fromImage(seal.scaledToWidth(size, Qt::SmoothTransformation)));
    return icon;
}
}

void OpenGameWindow(QWindow& window)
{
    const QRect desktop = window.screen()->availableGeometry();
    const QSize room = (desktop.size() * ShareOfScreen).boundedTo(Engine::Stage::DesignSize);
    QRect frame({}, Engine::Stage::DesignSize.scaled(room, Qt::KeepAspectRatio));
    frame.moveCenter(desktop.center());

    window.setTitle(Engine::ToQString(App::Application::ProductName));
    window.setIcon(ApplicationIcon());
    // On a small desktop the frame can be smaller than 960 by 540, and an unbounded minimum would
    // force the window to outgrow it.
    window.setMinimumSize(SmallestWindow.boundedTo(frame.size()));
    window.setGeometry(frame);
    window.show();
}
}
