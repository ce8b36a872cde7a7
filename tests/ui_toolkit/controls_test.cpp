/*
 * Puts many controls into one scene and works them by mouse, touch, keys and pad, with the same
 * expectations for all four. Pointers press a list of targets; keys and pad walk down from control
 * to control and act at each stop. Both walks end in one shared check, so a control that answers
 * to one device but not to another shows up. The other tests use the same scene for single rules
 * of tooltips, text, lists and the pointer speed.
 */
#include "app/storage/player_prefs.h"
#include "engine/input/input.h"
#include "engine/selection/selection.h"
#include "ui_toolkit/controls/text_field.h"
#include "ui_toolkit/controls/value_controls.h"
#include "ui_toolkit/controls/zelvo_scroll_rect.h"
#include "ui_toolkit/input/input_modules.h"
#include "ui_toolkit/toolkit_screen.h"

namespace Crovask::UI
{
namespace
{
using namespace testing;

// The enabled button and the locked one raise the same counter, so a count of 1 shows both that
// the first works and that the second does not.
constexpr const char* EveryControl = R"(
Item {
    property int presses
    anchors.fill: parent
    NightBackdrop { anchors.fill: parent }
    OrnateFrame {
        id: frame
        anchors.centerIn: parent; width: 720; height: 840; title: "Every Control"
        Column {
            x: frame.inset; y: frame.contentTop; width: 640; spacing: 10
            Tabs { id: tabs; width: 640; options: ["Game", "Sound", "Display"] }
            Toggle { id: toggle; width: 640; text: "Confirm actions" }
            Slider { id: slider; width: 640; text: "Music"; value: 0.5 }
            Selector { id: selector; width: 640; text: "Weather"; options: ["Fog", "Rain", "Storm"] }
            TextField { id: field; width: 640; placeholder: "Name this game"; characterLimit: 12 }
            Button { id: button; width: 640; text: "Begin the hunt"; primary: true; emblem: "bat"; tooltip: "Night falls."; onClicked: presses++ }
            ScrollView {
                id: list; width: 640; height: 150
                Column {
                    spacing: 10
                    Repeater { model: 8; Button { objectName: "row" + index; width: list.availableWidth; text: "Row " + index } }
                }
            }
            Row {
                spacing: 12
                EmblemButton { id: round; emblem: "top-hat"; text: "Rest" }
                EmblemButton { emblem: "wolf-howl"; text: "Move"; checked: true }
                EmblemButton { id: locked; emblem: "ticket"; text: "Ticket"; interactable: false; onClicked: presses++ }
                EmblemButton { sign: "close"; diameter: 44 }
                Repeater { model: 5; Medallion { seat: index; width: 52 } }
            }
            Row { spacing: 16; Button { text: "Back" } Button { text: "Locked"; interactable: false } }
        }
    }
})";

class Controls : public Test
{
protected:
    /// What each way of steering must be able to bring about.
    void ExpectEveryControlWorked()
    {
        // The starting values are tab 0, toggle off, slider 0.5 and "Fog", so each of these checks
        // needs a real change.
        EXPECT_EQ(screen.Find<Selector>("tabs").value(), 1);
        EXPECT_TRUE(screen.Find<Toggle>("toggle").isOn());
        EXPECT_NEAR(slider.value(), 0.6, 0.01);
        EXPECT_TRUE(screen.Shows("Rain"));
        EXPECT_EQ(root.property("presses"), 1);
    }

    void PointAtEveryControl(const std::function<void(const Tests::Target&)>& press)
    {
        // The slider takes its value from the place on the track, so a press at 0.6 of its width
        // should give 0.6.
        const QRectF track = Engine::StageRect(*slider.track());
        // Targets are given by id, by visible text or as a point on the stage. The field comes
        // last because the typing that follows goes to whatever has the focus.
        for (const Tests::Target& target : std::vector<Tests::Target>{
                 "Sound", "toggle", QPointF(track.left() + 0.6 * track.width(), track.center().y()), "nextOption",
                 "button", "locked", "field"})
            press(target);
        screen.Type("Ilse");
        ExpectEveryControlWorked();
        EXPECT_EQ(field.text(), "Ilse");
        // Focus gained by pointing is not marked, unlike focus reached by keys or pad.
        EXPECT_FALSE(field.focusShown());
    }

    void SteerThroughEveryControl(const std::function<void()>& down, const std::function<void()>& right,
                                  const std::function<void()>& submit)
    {
        const std::function<void()> nothing = [] {};
        // The order is that of the scene from top to bottom. One step right takes the tabs from 0
        // to 1, the slider from 0.5 to 0.6 and the selector from "Fog" to "Rain".
        const std::vector<std::pair<QString, std::function<void()>>> stops{{"tabs", right},    {"toggle", submit},
                                                                           {"slider", right},  {"selector", right},
                                                                           {"field", nothing}, {"button", submit}};
        for (const auto& [name, work] : stops)
        {
            down();
            // Nothing is selected at first, so the first step down has to land on the tabs. A
            // wrong stop ends the walk, as the work after it would hit the wrong control.
            ASSERT_EQ(screen.Selected(), name);
            EXPECT_TRUE(screen.Control(name).focusShown());
            work();
        }
        ExpectEveryControlWorked();

        for (int row = 0; row < 5; ++row)
        {
            down();
            // Gives the list time to glide to the new row before the next step.
            screen.Advance(0.4);
        }
        EXPECT_EQ(screen.Selected(), "row4");
        // Row 4 starts below the visible 150 of the list, so it can be wholly inside only if the
        // list followed the selection.
        EXPECT_TRUE(Engine::StageRect(list).contains(Engine::StageRect(screen.Control("row4"))));
    }

    Tests::ToolkitScreen screen;
    // The scene must be shown before the members below look up their controls in it.
    QQuickItem& root = screen.Show(EveryControl);
    Slider& slider = screen.Find<Slider>("slider");
    TextField& field = screen.Find<TextField>("field");
    ZelvoScrollRect& list = screen.Find<ZelvoScrollRect>("list");
};
}

TEST_F(Controls, WorkByMouse)
{
    PointAtEveryControl([&](const Tests::Target& target) { screen.Click(target); });

    screen.Wheel("row0", -1);
    EXPECT_GT(list.Offset(), 0);
    // Far more than the list has left to scroll, so the offset has to stop at its range.
    screen.Wheel("list", -20);
    EXPECT_EQ(list.Offset(), list.Range());

    screen.Drag(slider.track(), QPointF(1590, 100));
    EXPECT_EQ(slider.value(), 1);

    screen.Hover("button");
    EXPECT_FALSE(screen.Shows("Night falls."));
    // The tooltip waits until the pointer has rested for a while, but goes at once when the
    // pointer moves on.
    screen.Advance(1);
    EXPECT_TRUE(screen.Shows("Night falls."));
    screen.Screenshot("controls_mouse");
    screen.Hover("round");
    EXPECT_FALSE(screen.Shows("Night falls."));
}

TEST_F(Controls, WorkByTouch)
{
    PointAtEveryControl([&](const Tests::Target& target) { screen.Tap(target); });

    // Read once before the drag, because the row moves along with the finger. The eight touches go
    // up by 12 each, 84 in all.
    const QPointF start = Engine::StageRect(screen.Control("row1")).center();
    for (int step = 0; step < 8; ++step)
        screen.Touch({start - QPointF(0, 12 * step)});
    screen.Touch({});
    EXPECT_GT(list.Offset(), 0);
}

TEST_F(Controls, WorkByKeys)
{
    SteerThroughEveryControl([&] { screen.Keys({Qt::Key_Down}); }, [&] { screen.Keys({Qt::Key_Right}); },
                             [&] { screen.Keys({Qt::Key_Return}); });
    // Switches the tabs from 1 to 2 although the selection is down in the list.
    screen.Keys({Qt::Key_E});
    EXPECT_EQ(screen.Find<Selector>("tabs").value(), 2);
    screen.Screenshot("controls_keys");
}

TEST_F(Controls, WorkByPad)
{
    Tests::VirtualPad pad(screen);
    // The button is captured by value, since the parameter is gone by the time the returned
    // function runs.
    const auto button = [&](SDL_GameControllerButton which) { return [&pad, which] { pad.Press(which); }; };
    SteerThroughEveryControl(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                             button(SDL_CONTROLLER_BUTTON_A));

    const double before = list.Offset();
    pad.Tilt(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    // The module is ticked by hand, so one tick with the trigger held has to move the list.
    GamepadScrollInputModule().Tick();
    EXPECT_NE(list.Offset(), before);
}

TEST_F(Controls, ATooltipSpeaksForAFocusThatKeysMovedThereNotForOneHandedBack)
{
    auto& button = screen.Find<Engine::Selectable>("button");
    // The limit of ten keeps the loop finite if the button is never reached.
    for (int move = 0; move < 10 && !button.selected(); ++move)
        screen.Keys({Qt::Key_Down});
    screen.Advance(1);
    EXPECT_TRUE(screen.Shows("Night falls."));

    // As a dialog that was answered by keys hands the focus back on closing.
    Engine::Selection::Current().Select(nullptr);
    Engine::Selection::Current().Select(&button);
    screen.Advance(1);
    EXPECT_TRUE(button.focusShown());
    EXPECT_FALSE(screen.Shows("Night falls."));
}

TEST_F(Controls, TextFieldKeepsItsLimitAndItsFilterWhereverTheCursorIs)
{
    // A null character drops the one typed; others become capitals.
    field.ValidateInput = [](const QString&, int, QChar added) { return added.isDigit() ? QChar() : added.toUpper(); };
    screen.Click("field");
    screen.Type("ab1c");
    // "ab1c" has become "ABC". The cursor goes before the C and the B is deleted, which leaves
    // "AC" with the cursor between the two.
    screen.Keys({Qt::Key_Left, Qt::Key_Backspace});
    screen.Type("x2yz and far too much");
    // Ten more characters fit before the C until the limit of 12 is reached, and the 2 is dropped.
    // The last C is therefore the one typed at the start.
    EXPECT_EQ(field.text(), "AXYZ AND FAC");
    EXPECT_EQ(field.editor()->property("text"), field.text());
}

TEST_F(Controls, AListThatFitsStaysWhereItIs)
{
    // Tall enough for all eight rows, so there is no range left and neither call may move the
    // list.
    list.setHeight(2000);
    list.SnapTargetToViewportExtent(screen.Control("row7"), 1);
    list.OnScroll({0, -1});
    EXPECT_EQ(list.Offset(), 0);
}

TEST_F(Controls, ShowMarkupAsItIsWritten)
{
    screen.Show(R"(Column { Label { id: marked; text: "<b>i</b>" } Label { id: bare; text: "i" } })");
    // Read as markup, the first label would be a single bold letter, hardly wider than the second.
    EXPECT_GT(screen.Find("marked").width(), 4 * screen.Find("bare").width());
}

TEST_F(Controls, APointerSpeedIsStoredOnceAndTouchPutsThePadModeAside)
{
    auto& prefs = screen.Services().Get<App::IPlayerPrefs>();
    VirtualCursorInputModule cursor(prefs);
    cursor.Initialize();
    EXPECT_EQ(prefs.GetFloat("pointer_speed"), 1.25);
    prefs.SetFloat("pointer_speed", 2);
    // A second start must leave a stored speed alone: it stays 2 and does not fall back to 1.25.
    cursor.Initialize();
    EXPECT_EQ(cursor.GetPointerSpeed(4), 2);

    int returns = 0;
    const Subscription counting = cursor.ControllerInputActive.Subscribe([&] { ++returns; });
    // Declared after the cursor, so that the ticking ends before the cursor is destroyed.
    const Subscription ticking = screen.Stage().Ticked.Subscribe([&] { cursor.Tick(); });
    screen.Keys({Qt::Key_Down});
    screen.Tap("toggle");
    screen.Step(2);
    EXPECT_EQ(returns, 0);
    // Two key presses bring one return, as the first already ends the time of touch.
    screen.Keys({Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(returns, 1);
}
}
