/*
 * Renders scenes on a test screen and checks what can be seen of them: the size of the stage, the
 * pixels of an emblem, and how a camera pans and zooms over a larger board. The camera tests share
 * one map with a clickable city, whose position on the stage shows where the camera looks. Input
 * goes in through the screen as drags, wheel turns and touches, and glides are stepped until they
 * come to rest. Idle scenes are watched by counting the frames that the window really paints.
 */
#include "engine/view/pan_zoom_camera.h"
#include "support/screen/screen.h"

#include <QQuickWindow>
#include <QThread>
#include <gtest/gtest-spi.h>

namespace Crovask::Engine
{
namespace
{
// The board measures twice the stage of 1600 by 900 in both directions, so it fits exactly at a
// zoom of 0.5. The city counts its clicks in visits.
constexpr const char* Map = R"(
    PanZoomCamera {
        property int visits
        anchors.fill: parent
        board: sheet
        Item { id: sheet; width: 3200; height: 1800
            Selectable { id: city; x: 1400; y: 700; width: 40; height: 40; onClicked: visits++ } }
    })";

class Camera : public testing::Test
{
protected:
    // Measured on the stage and not on the board, so the value changes as the camera moves.
    QPointF City() const { return StageRect(screen.Find("city")).center(); }

    Tests::Screen screen;
    PanZoomCamera& camera = screen.Show<PanZoomCamera>(Map);
};

TEST(Window, TheStageKeepsItsDesignSizeAndGrowsInOneDirection)
{
    Tests::Screen screen;
    // The red square sits in the bottom right corner. If the stage did not reach the edge of the
    // window, the last pixel of the picture would show something else.
    screen.Show(
        "Rectangle { anchors { right: parent.right; bottom: parent.bottom } width: 8; height: 8; color: 'red' }");
    // Windows of 16:9 get 1600 by 900 whatever their resolution. A squarer one grows in height,
    // 1600 * 960 / 1280 = 1200, and a wider one in width, 900 * 2520 / 1080 = 2100.
    const std::pair<QSize, QSizeF> cases[] = {{{1280, 720}, {1600, 900}},
                                              {{3840, 2160}, {1600, 900}},
                                              {{1280, 960}, {1600, 1200}},
                                              {{2520, 1080}, {2100, 900}}};
    for (const auto& [pixels, units] : cases)
    {
        screen.Resize(pixels);
        EXPECT_EQ(screen.Stage().Root().size(), units);
        const QImage picture = screen.Grab();
        ASSERT_EQ(picture.size(), pixels);
        EXPECT_EQ(picture.pixelColor(picture.rect().bottomRight()), QColor(Qt::red));
    }
}

TEST(Window, AnIdleSceneIsNotRepainted)
{
    Tests::Screen screen;
    auto& camera = screen.Show<PanZoomCamera>(Map);
    Instantiate("Emblem { name: 'garlic'; x: 1600; y: 900 }", camera.board());
    screen.Stage().Window().show();
    int repaints = 0;
    QObject::connect(&screen.Stage().Window(), &QQuickWindow::afterRendering, &camera, [&] { ++repaints; });
    const auto repaintsInAWhile = [&] {
        repaints = 0;
        for (int frame = 0; frame < 5; ++frame)
        {
            screen.Step();
            // Stepping moves the test clock alone; the window needs a little real time to paint if
            // it is going to.
            QThread::msleep(10);
        }
        return repaints;
    };
    // The first round is thrown away, since showing the window causes paints of its own.
    repaintsInAWhile();
    EXPECT_EQ(repaintsInAWhile(), 0);
    camera.ZoomTo(2);
    // Shows that the counter works at all. Without this, the zero above could also come from a
    // window that never paints.
    EXPECT_GT(repaintsInAWhile(), 0);
}

TEST(Emblem, IsDrawnInItsColourAndAnUnknownOneFailsTheTest)
{
    Tests::Screen screen;
    QQuickItem& emblem = screen.Show("Emblem { name: 'garlic'; color: 'red'; width: 200; height: 100 }");
    EXPECT_EQ(screen.Grab().pixelColor(100, 60), QColor(Qt::red));
    // The item is twice as wide as it is high, and near its left side the background shows: the
    // drawing is not stretched over the full width.
    EXPECT_EQ(screen.Grab().pixelColor(40, 60), QColor(Qt::black));
    emblem.setProperty("color", "blue");
    EXPECT_EQ(screen.Grab().pixelColor(100, 60), QColor(Qt::blue));

    emblem.setProperty("name", "no such thing");
    // The missing emblem is reported as a test failure while the frame is drawn. The macro expects
    // exactly that one failure and keeps it from failing this test.
    EXPECT_NONFATAL_FAILURE(screen.Step(), "There is no emblem named");
}

TEST_F(Camera, ADragPansAndDoesNotClickWhatItBeganOn)
{
    screen.Drag("city", QPointF(900, 500));
    EXPECT_EQ(City(), QPointF(900, 500));
    EXPECT_EQ(camera.property("visits"), 0);

    // A plain click on the same city still counts, so it was the drag that suppressed the first
    // one and not a city that had stopped reacting.
    screen.Click("city");
    EXPECT_EQ(camera.property("visits"), 1);
}

TEST_F(Camera, WheelAndPinchZoomAboutThePointer)
{
    const QPointF before = City();
    screen.Wheel("city", 3);
    EXPECT_GT(camera.zoom(), 1.4);
    // The point under the pointer has to stay put while the zoom changes. The small tolerance
    // allows for rounding.
    EXPECT_LT((City() - before).manhattanLength(), 0.01);

    const double zoom = camera.zoom();
    // The fingers close from 400 units apart to 200, which would halve the zoom. The bound of 0.7
    // leaves room for movement used up before the pinch is recognised.
    for (int spread = 200; spread >= 100; spread -= 10)
        screen.Touch({QPointF(800 - spread, 600), QPointF(800 + spread, 600)});
    screen.Touch({});
    EXPECT_LT(camera.zoom(), zoom * 0.7);
}

TEST_F(Camera, GlidesToRestAndNeverShowsBeyondTheBoard)
{
    camera.LookAt({0, 0});
    screen.Step();
    EXPECT_TRUE(camera.IsGliding());
    screen.RunUntil([&] { return !camera.IsGliding(); });
    // Looking at the corner cannot put it in the middle of the stage, as that would show space
    // beyond the board. The glide ends with the two corners on top of each other.
    EXPECT_EQ(camera.board()->position(), QPointF(0, 0));

    screen.Wheel(QPointF(100, 100), -30);
    // However far the wheel is turned, zooming out stops where the board just fills the stage:
    // 3200 * 0.5 is 1600 and 1800 * 0.5 is 900.
    EXPECT_EQ(StageRect(*camera.board()), QRectF(0, 0, 1600, 900));

    screen.Show("ModalScope {}");
    screen.Wheel(QPointF(100, 100), 3);
    // An open modal scope keeps the wheel from the camera, so the zoom stays at its lower limit.
    EXPECT_EQ(camera.zoom(), 0.5);
}
}
}
