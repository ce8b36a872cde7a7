/*
 * Shows small QML scenes on a test stage and checks how toolkit components behave in them: touch,
 * effects, navigation between buttons, views, scrolling and switches. Each test builds its own
 * screen, sends input or advances the time, and then reads properties, positions or the selection.
 * Nothing is shared between tests, and animated results are read after the time they need has been
 * played.
 */
#include "engine/animation/director.h"
#include "ui_toolkit/controls/value_controls.h"
#include "ui_toolkit/controls/zelvo_scroll_rect.h"
#include "ui_toolkit/effects/particle_burst.h"
#include "ui_toolkit/input/custom_touch_input_source.h"
#include "ui_toolkit/toolkit_screen.h"
#include "ui_toolkit/views/view.h"

#include <QQuickWindow>

namespace Crovask::UI
{
namespace
{
using namespace testing;

TEST(TouchCap, ASecondFingerIsNotFeltAndDoesNotTakeOver)
{
    Tests::ToolkitScreen screen;
    const CustomTouchInputSource cap(screen.Stage().Window(), 1);
    const QQuickItem& pad = screen.Show(R"(
MultiPointTouchArea {
    property int presses; property int releases
    anchors.fill: parent
    onPressed: points => presses += points.length
    onReleased: points => releases += points.length
    Toggle { id: lamp; x: 600; y: 600; text: "Lamp" }
})");
    screen.Touch({{100, 100}});
    // The list holds the fingers that are down now: the first has moved and a second has landed.
    // An empty list lifts them all.
    screen.Touch({{110, 100}, {300, 300}});
    screen.Touch({});
    EXPECT_EQ(pad.property("presses"), 1);
    EXPECT_EQ(pad.property("releases"), 1);

    // The cap must let go of the lifted finger, or this tap would count as a second one and be
    // ignored.
    screen.Tap("lamp");
    EXPECT_TRUE(screen.Find<Toggle>("lamp").isOn());
}

TEST(Effects, SparksFlyFromTheirPlaceOnTheStageAndRemoveThemselves)
{
    Tests::ToolkitScreen screen;
    QQuickItem& holder = screen.Show("Item { x: 100; y: 50 }");
    const QPointer<ParticleBurst> burst = &PlayParticle("Sparks {}", holder, {400, 300}, true);
    // The place is given on the stage and the position is relative to the holder: (400, 300) less
    // (100, 50) is (300, 250).
    EXPECT_EQ(burst->position(), QPointF(300, 250));
    screen.Advance(0.3);
    // A third of the way after 0.3 s means a life of about 0.9 s, so at 1 s the burst is gone and
    // the pointer reads null.
    EXPECT_NEAR(burst->progress(), 0.33, 0.05);
    screen.Advance(0.7);
    EXPECT_TRUE(burst.isNull());

    const QPointer<ParticleBurst> hidden = &PlayParticle("Sparks {}", holder);
    // A burst whose holder is switched off goes away within a frame instead of waiting out its
    // time.
    Engine::SetActive(&holder, false);
    screen.Step();
    EXPECT_TRUE(hidden.isNull());

    Engine::SetActive(&holder, true);
    PlayParticle("Sparks {}", holder);
    // The burst is still running when its holder is destroyed. The step after it must get through
    // without touching either.
    Engine::Destroy(&holder);
    screen.Step();
}

TEST(Effects, CurvedLettersRiseToTheMiddleAndLeanOutwards)
{
    Tests::ToolkitScreen screen;
    const QQuickItem& label = screen.Show(R"(
CurvedLabel { x: 200; y: 200; text: "North Sea"; font.pixelSize: 60; curveScale: 40 })");
    std::vector<QQuickItem*> letters;
    // The label may have other children, so letters are told by their text property. "North Sea"
    // gives nine, the space included.
    std::ranges::copy_if(label.childItems(), std::back_inserter(letters),
                         [](const QQuickItem* child) { return child->property("text").isValid(); });
    ASSERT_THAT(letters, SizeIs(9));
    // How far a point 10 to the right of the letter's origin lies below it. As y grows downwards,
    // a negative lean means the right side is higher, which is a tilt to the left.
    const auto lean = [](const QQuickItem* letter) {
        return letter->mapToScene({10, 0}).y() - letter->mapToScene({}).y();
    };
    // Letter 4 is the middle one of 0 to 8.
    EXPECT_LT(letters[4]->y(), letters.front()->y() - 20);
    EXPECT_LT(lean(letters.front()), 0);
    EXPECT_GT(lean(letters.back()), 0);
    EXPECT_NEAR(letters.back()->x() + letters.back()->width(), label.width(), 4);
    screen.Screenshot("curved_label");
}

TEST(Navigation, EachDirectionOfAButtonHasItsOwnModeAndAProxyHandsOn)
{
    Tests::ToolkitScreen screen;
    screen.Show(R"(
Item {
    anchors.fill: parent
    Button {
        id: hub; x: 600; y: 400; text: "Hub"
        upNavigationMode: ZelvoButton.Blocked
        leftNavigationMode: ZelvoButton.Linked; selectOnLeft: locked; checkTargetIsInteractable: true
        downNavigationMode: ZelvoButton.Linked; selectOnDown: proxy
    }
    Button { id: above; x: 600; y: 200; text: "Above" }
    Button { id: locked; x: 200; y: 400; text: "Locked"; interactable: false }
    Button { id: distant; x: 1200; y: 100; text: "Distant" }
    ProxyButton { id: proxy; selectables: [locked, distant] }
})");
    screen.Control("hub").Select();
    // Neither key may move the selection: up is blocked although a button stands there, and the
    // left link leads to a control that is not interactable.
    screen.Keys({Qt::Key_Up, Qt::Key_Left});
    EXPECT_EQ(screen.Selected(), "hub");
    // The proxy passes over its first target, which is locked, and hands the selection to the
    // second.
    screen.Keys({Qt::Key_Down});
    EXPECT_EQ(screen.Selected(), "distant");

    // With both of its targets locked the proxy has nowhere to lead, so it stops being
    // interactable itself.
    screen.Control("distant").SetInteractable(false);
    screen.Step();
    EXPECT_FALSE(screen.Control("proxy").interactable());
}

TEST(Views, AViewOfSeveralGroupsResumesInTheOneLastUsed)
{
    Tests::ToolkitScreen screen;
    screen.Show(R"(
Item {
    anchors.fill: parent
    MultiGroupView { id: both; selectableGroups: [west, east] }
    SelectableGroup { id: west; Button { id: one; x: 100; y: 100; text: "One" } }
    SelectableGroup { id: east; Button { id: two; x: 600; y: 100; text: "Two" } }
    View { id: popup; active: false; selectableGroup: own; SelectableGroup { id: own; Button { id: ok; y: 500; text: "OK" } } }
})");
    screen.Find<MultiGroupView>().SetFocusedView();
    screen.Step();
    EXPECT_EQ(screen.Selected(), "one");
    // Moves from the west group to the east one, which the view has to remember while the popup is
    // open.
    screen.Keys({Qt::Key_Right});

    screen.Find<View>("popup").SetActive(true);
    screen.Keys({Qt::Key_Up});
    EXPECT_EQ(screen.Selected(), "ok");
    screen.Find<View>("popup").SetActive(false);
    screen.Step();
    EXPECT_EQ(screen.Selected(), "two");
}

TEST(ScrollView, ARowGlidesToTheSelectedControl)
{
    Tests::ToolkitScreen screen;
    screen.Show(R"(
ScrollView {
    width: 500; height: 100; horizontal: true
    Row { Repeater { model: 4; Button { required property int index; objectName: "b" + index; width: 300; text: "Go" } } }
})");
    const auto& row = screen.Find<ZelvoScrollRect>();
    screen.Control("b0").Select();
    screen.Keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
    // Four buttons of 300 in a view of 500 leave a range of 700. Right after the keys the row is
    // still on its way to b3, which needs the full range.
    EXPECT_TRUE(row.IsScrolling());
    EXPECT_LT(row.Offset(), row.Range());
    screen.Advance(0.4);
    EXPECT_NEAR(row.Offset(), row.Range(), 1);
}

TEST(Switches, ACheckboxCyclesAKeyTogglesAPanelAndAClipSwitchesItOffForGood)
{
    Tests::ToolkitScreen screen;
    screen.Show(R"(
Item {
    MultiStateCheckbox { id: box; width: 100; height: 100; maxStates: 3 }
    Item { id: panel; visible: false }
    SimpleCanvasToggle { key: Qt.Key_F3; canvas: panel }
    Director { Timeline { name: "Off"; duration: 0.2; DeactivationClip { target: panel; duration: 0.1 } } }
})");
    std::vector<int> states;
    const Subscription watching =
        screen.Find<MultiStateCheckbox>().StateChanged.Subscribe([&](int state) { states.push_back(state); });
    for (int click = 0; click < 3; ++click)
        screen.Click("box");
    // Three states count 0, 1, 2 and wrap to 0 on the third click.
    EXPECT_THAT(states, ElementsAre(1, 2, 0));

    screen.Keys({Qt::Key_F3});
    EXPECT_TRUE(screen.Find("panel").isVisible());
    screen.Await(screen.Find<Engine::Director>().PlayAsync("Off"));
    // The clip ends at 0.1 s and the timeline at 0.2 s, yet the panel stays hidden after both.
    EXPECT_FALSE(screen.Find("panel").isVisible());
}
}
}
