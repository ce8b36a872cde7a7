#include "game_screen/map/art/map_picture.h"
#include "game_screen/map/art/picture_cache.h"
#include "support/screen/screen.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <latch>
#include <map>
#include <mutex>
#include <semaphore>
#include <stdexcept>

#include <sys/stat.h>

namespace Crovask::Tests
{
using Gameplay::MapPicture;

namespace
{
constexpr QRectF Area(40, 30, 500, 320);

void Drawing(QPainter& painter, QColor fill)
{
    painter.setBrush(fill);
    painter.drawEllipse(Area.adjusted(20, 10, -60, -30));
    painter.drawLine(Area.topLeft(), Area.bottomRight());
}

/// What the window shows of a picture that was given `fill` and that paints only when the frame needs it.
QImage PaintedAtTheFrame(QSize window, QColor fill)
{
    Screen screen;
    screen.Resize(window);
    screen.Stage().Window().show();
    auto& picture = screen.Show<MapPicture>("MapPicture { solid: true }");
    picture.SetDrawing(Area, [fill](QPainter& painter) { Drawing(painter, fill); });
    return screen.Grab();
}
}

/// A picture painted ahead shows what it would have painted at the frame, though the window or the drawing change
/// between the two.
TEST(MapPicture, WhatIsPaintedAheadIsWhatTheFrameWouldPaint)
{
    const struct
    {
        const char* Name;
        QSize Window;
        QColor Fill;
    } cases[] = {
        {"nothing changes", {1280, 720}, Qt::darkRed},
        {"the window grows", {1920, 1080}, Qt::darkRed},
        {"the drawing changes", {1280, 720}, Qt::darkGreen},
    };
    for (const auto& change : cases)
    {
        SCOPED_TRACE(change.Name);
        const QImage expected = PaintedAtTheFrame(change.Window, change.Fill);
        Screen screen;
        screen.Resize({1280, 720});
        screen.Stage().Window().show();
        auto& picture = screen.Show<MapPicture>("MapPicture { solid: true }");
        picture.SetDrawing(Area, [](QPainter& painter) { Drawing(painter, Qt::darkRed); });
        picture.PaintAhead();

        screen.Resize(change.Window);
        if (change.Fill != Qt::darkRed)
            picture.SetDrawing(Area, [fill = change.Fill](QPainter& painter) { Drawing(painter, fill); });
        EXPECT_EQ(screen.Grab(), expected);
    }
}

/// The pictures that a frame shows for the first time, such as the map's names, are painted side by side once it is
/// painted, and leave Qt's pool as it was.
TEST(MapPicture, ThePicturesThatAFrameFirstShowsArePaintedAtOnce)
{
    Screen screen;
    screen.Show(R"(
        Item {
            MapPicture { objectName: "first" }
            MapPicture { objectName: "second" }
        })");
    std::mutex lock;
    std::condition_variable changed;
    int painting = 0;
    int mostAtOnce = 0;
    // Each waits a while for the other to begin.
    const auto drawing = [&](QPainter& painter) {
        {
            std::unique_lock holding(lock);
            mostAtOnce = std::max(mostAtOnce, ++painting);
            changed.notify_all();
            changed.wait_for(holding, std::chrono::seconds(5), [&] { return mostAtOnce == 2; });
            --painting;
        }
        Drawing(painter, Qt::darkRed);
    };
    screen.Find<MapPicture>("first").SetDrawing(Area, drawing);
    screen.Find<MapPicture>("second").SetDrawing(Area.translated(0, Area.height()), drawing);
    const int poolSize = QThreadPool::globalInstance()->maxThreadCount();
    // A test's frames polish the window, but paint nothing until a picture of it is taken.
    screen.Advance(0.1);
    QThreadPool::globalInstance()->waitForDone(10'000);
    {
        const std::scoped_lock holding(lock);
        EXPECT_EQ(mostAtOnce, 0) << "painted with no frame to show it";
    }
    screen.Grab();
    EXPECT_EQ(mostAtOnce, 2);
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), poolSize);
}

/// Two large pictures painting at once, as the sheet and a detail view do, each on threads that it adds to Qt's pool
/// for as long as it paints: whichever ends first, each is whole and the pool ends as it was.
TEST(MapPicture, TwoPicturesPaintedInBandsAtOnceLeaveQtsPoolAsItWas)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int poolSize = pool.maxThreadCount();
    for (const bool firstEndsFirst : {true, false})
    {
        std::binary_semaphore endFirst(0);
        std::binary_semaphore endSecond(0);
        // Both pictures have widened the pool once a band of each has begun.
        std::latch begun(2);
        // Every band of a picture waits until the test lets that picture end.
        const auto painting = [&begun](std::binary_semaphore& end, QColor colour) {
            return std::async(std::launch::async, [&begun, &end, colour] {
                std::once_flag held;
                return Gameplay::RasteriseInBands(
                    Area, {700, 450}, QImage::Format_RGB32,
                    [&](QPainter& painter) {
                        std::call_once(held, [&] {
                            begun.count_down();
                            end.acquire();
                        });
                        painter.fillRect(Area, colour);
                    },
                    4);
            });
        };
        std::future<QImage> first = painting(endFirst, Qt::darkRed);
        std::future<QImage> second = painting(endSecond, Qt::darkGreen);
        begun.wait();
        (firstEndsFirst ? endFirst : endSecond).release();
        const QImage earlier = (firstEndsFirst ? first : second).get();
        EXPECT_GT(pool.maxThreadCount(), poolSize) << "the other is still painting";
        (firstEndsFirst ? endSecond : endFirst).release();
        const QImage later = (firstEndsFirst ? second : first).get();
        EXPECT_EQ(pool.maxThreadCount(), poolSize);
        for (const auto& [image, colour] : {std::pair{earlier, firstEndsFirst ? Qt::darkRed : Qt::darkGreen},
                                            std::pair{later, firstEndsFirst ? Qt::darkGreen : Qt::darkRed}})
        {
            QImage whole(image.size(), image.format());
            whole.fill(colour);
            EXPECT_EQ(image, whole);
        }
    }
}

/// A drawing that fails in one band fails the picture, but only once the bands that other threads are painting have
/// ended, since they paint into it; and the pool is left as it was.
TEST(MapPicture, APictureThatFailsInABandWaitsForTheOtherBands)
{
    constexpr int Threads = 4;
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int poolSize = pool.maxThreadCount();
    std::atomic<int> begun = 0;
    std::atomic<int> drawing = 0;
    std::latch allDrawing(Threads);
    std::promise<void> letGo;
    const std::shared_future<void> free = letGo.get_future().share();
    // The first band fails once a band is being painted on each thread; the others hold until the test lets them go.
    std::future<QImage> painting = std::async(std::launch::async, [&] {
        return Gameplay::RasteriseInBands(
            Area, {700, 450}, QImage::Format_RGB32,
            [&](QPainter& painter) {
                const int band = begun++;
                if (band >= Threads)
                {
                    painter.fillRect(Area, Qt::darkRed);
                    return;
                }
                ++drawing;
                allDrawing.arrive_and_wait();
                if (band == 0)
                {
                    --drawing;
                    throw std::runtime_error("the drawing fails");
                }
                free.wait();
                --drawing;
            },
            Threads);
    });
    allDrawing.wait();
    EXPECT_EQ(painting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "the failure left while other bands were painting";
    letGo.set_value();
    EXPECT_THROW(painting.get(), std::runtime_error);
    EXPECT_EQ(drawing, 0);
    EXPECT_EQ(pool.maxThreadCount(), poolSize);
}

/// A picture kept in the cache is read back by the next one of the same key, shown or hidden, and is what painting
/// would show; a new drawing is painted afresh, not taken for the old one.
TEST(MapPicture, AKeptPictureIsReadBackForItsKeyAndANewDrawingIsPaintedAfresh)
{
    const QTemporaryDir folder;
    const Gameplay::PictureCache cache(folder.path().toStdString());
    std::atomic<int> drawn = 0;
    const auto counted = [&](QColor fill) {
        return [&drawn, fill](QPainter& painter) {
            ++drawn;
            Drawing(painter, fill);
        };
    };
    const QImage painted = PaintedAtTheFrame({1280, 720}, Qt::darkRed);
    const QImage repainted = PaintedAtTheFrame({1280, 720}, Qt::darkGreen);

    const struct
    {
        const char* Name;
        bool Shown;
        bool KeptAlready;
    } cases[] = {
        {"the first, hidden", false, false},
        {"the next, hidden", false, true},
        {"the next, shown and painted ahead", true, true},
    };
    for (const auto& picturing : cases)
    {
        SCOPED_TRACE(picturing.Name);
        drawn = 0;
        Screen screen;
        screen.Resize({1280, 720});
        if (picturing.Shown)
            screen.Stage().Window().show();
        auto& picture = screen.Show<MapPicture>("MapPicture { solid: true }");
        picture.SetDrawing(Area, counted(Qt::darkRed));
        picture.KeepIn(cache, "red");
        if (picturing.Shown)
            picture.PaintAhead();
        EXPECT_EQ(screen.Grab(), painted);
        EXPECT_EQ(drawn, picturing.KeptAlready ? 0 : 1);
        cache.Flush();

        picture.SetDrawing(Area, counted(Qt::darkGreen));
        EXPECT_EQ(screen.Grab(), repainted);
        EXPECT_EQ(drawn, picturing.KeptAlready ? 1 : 2);
    }
}

/// A name's picture is kept and read back by the next run that shows the same name, and another name or halo is
/// painted and kept apart.
TEST(MapLettering, ANameIsKeptByItsTextFontAndHalo)
{
    const QTemporaryDir folder;
    const auto shown = [&](const char* text, const char* halo) {
        Screen screen;
        screen.Stage().Window().show();
        auto& cache = screen.Services().Make<Gameplay::PictureCache>(folder.path().toStdString());
        screen.Show(QString(R"(MapLettering { x: 30; y: 40; text: "%1"; font.pixelSize: 15; haloColour: "%2" })")
                        .arg(text, halo));
        const QImage picture = screen.Grab();
        cache.Flush();
        return picture;
    };
    // A picture kept again is a new file in its place; one read back is dated afresh, and stays the same file.
    const auto kept = [&] {
        std::map<std::filesystem::path, ino_t> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
        {
            struct stat file{};
            stat(entry.path().c_str(), &file);
            files[entry.path()] = file.st_ino;
        }
        return files;
    };

    const QImage varna = shown("Varna", "white");
    const auto first = kept();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(shown("Varna", "white"), varna);
    EXPECT_EQ(kept(), first) << "the kept name was read, not painted and kept again";

    EXPECT_NE(shown("Varna", "yellow"), varna);
    EXPECT_NE(shown("Vidin", "white"), varna);
    EXPECT_EQ(kept().size(), 3U);
}

/// A name that is shaped only when seen costs nothing while it is hidden, and stands as the other does once shown.
TEST(MapLettering, ANameShapedWhenSeenTakesItsSizeAsItComesIntoView)
{
    Screen screen;
    auto& names = screen.Show(R"(
        Item {
            visible: false
            MapLettering { objectName: "always"; text: "Varna"; font.pixelSize: 15; haloColour: "white" }
            MapLettering { objectName: "seen"; text: "Varna"; font.pixelSize: 15; haloColour: "white"; shapedWhenSeen: true }
        })");
    const auto& always = screen.Find<Gameplay::MapLettering>("always");
    auto& seen = screen.Find<Gameplay::MapLettering>("seen");
    ASSERT_GT(always.width(), 0) << "a name others may place is shaped though hidden";
    EXPECT_EQ(seen.size(), QSizeF(0, 0));

    names.setVisible(true);
    EXPECT_EQ(seen.size(), always.size());
    seen.setProperty("text", "Constanta");
    EXPECT_GT(seen.width(), always.width()) << "shown, it follows its text at once";
}
}
