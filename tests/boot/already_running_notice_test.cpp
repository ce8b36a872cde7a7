/*
 * Opens the notice in a window and closes it by key or by mouse, with the input sent through Qt's
 * platform layer. Each way of closing gets a fresh notice. Its checks are queued before Run is
 * called and take place while Run waits, and what they saw is judged after it returns.
 */
#include "boot/already_running_notice.h"

#include "runtime/error.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTimer>
#include <gmock/gmock.h>
#include <qpa/qwindowsysteminterface.h>

namespace Crovask::BootScene
{
namespace
{
// Stops the test with the missing item's name, so callers can use the result without checking for
// null.
QQuickItem* Named(const AlreadyRunningNotice& notice, const char* name)
{
    QQuickItem* item = notice.Window().findChild<QQuickItem*>(name);
    Require(item != nullptr, "The notice has no {}", name);
    return item;
}

using Delivery = QWindowSystemInterface::SynchronousDelivery;

/// As the platform delivers what a player does, so that Qt's own rules of focus and grabs apply.
void Press(QWindow& window, Qt::Key key)
{
    QWindowSystemInterface::handleKeyEvent<Delivery>(&window, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Delivery>(&window, QEvent::KeyRelease, key, Qt::NoModifier);
}

// The press reports the left button as held. The release reports none held and names the left
// button as the one that changed, which completes the click.
void Click(QWindow& window, QPointF at)
{
    const QPointF global = window.mapToGlobal(at);
    QWindowSystemInterface::handleMouseEvent<Delivery>(&window, 100, at, global, Qt::LeftButton, Qt::LeftButton,
                                                       QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Delivery>(&window, 150, at, global, Qt::NoButton, Qt::LeftButton,
                                                       QEvent::MouseButtonRelease);
}

/// Where the player sees the item, within the window.
QRectF Placed(const QQuickItem* item)
{
    return item->mapRectToScene(item->boundingRect());
}
}

// A second copy started from the desktop's menu has no terminal: its notice names the folder, and each way that a
// player would close it does so, ending the wait.
TEST(AlreadyRunningNotice, SaysSoWithTheFolderAndClosesByItsButtonEnterOrEscape)
{
    EXPECT_FALSE(AlreadyRunningNotice::CanBeSeen()) << "offscreen, the line on the terminal is all";
    const std::filesystem::path folder = "/home/someone/.local/share/crovask <b>not bold</b>";
    const std::vector<std::pair<const char*, std::function<void(AlreadyRunningNotice&)>>> ways = {
        {"Enter", [](AlreadyRunningNotice& notice) { Press(notice.Window(), Qt::Key_Return); }},
        {"Escape", [](AlreadyRunningNotice& notice) { Press(notice.Window(), Qt::Key_Escape); }},
        {"its button",
         [](AlreadyRunningNotice& notice) { Click(notice.Window(), Placed(Named(notice, "close")).center()); }},
    };
    for (const auto& [way, close] : ways)
    {
        AlreadyRunningNotice notice(folder, {1280, 720});
        bool seen = false;
        // Run does not return until the notice closes, so the checks and the closing have to be
        // queued first. The window is the timer's context, so a timer left over from one round
        // dies with its notice.
        QTimer::singleShot(0, &notice.Window(), [&] {
            seen = notice.IsOpen();
            const QRectF window(QPointF(), notice.Window().size());
            for (const char* name : {"heading", "advice", "folder", "close"})
                EXPECT_TRUE(window.contains(Placed(Named(notice, name)))) << name << " lies outside the window";
            EXPECT_EQ(Named(notice, "heading")->property("text").toString(),
                      "Crovask is already running on this data folder.");
            EXPECT_EQ(Named(notice, "folder")->property("text").toString().toStdString(), folder.string());
            // The text property returns the same string whatever the format, so only the format
            // shows that the tags in the folder's name appear as written.
            EXPECT_EQ(Named(notice, "folder")->property("textFormat").toInt(), Qt::PlainText);
            close(notice);
        });
        // Keeps a way that fails from hanging the test: the window is hidden after 5 seconds, and
        // the limit of 4 seconds below then reports the failure.
        QTimer::singleShot(5000, &notice.Window(), [&] { notice.Window().hide(); });
        const auto started = std::chrono::steady_clock::now();
        notice.Run();
        EXPECT_TRUE(seen) << way;
        EXPECT_FALSE(notice.IsOpen()) << way;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << way << " does not close it";
    }
}
}
