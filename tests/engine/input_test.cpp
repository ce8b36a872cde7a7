/*
 * Sends clicks, touches, keys and gamepad input through a test screen to a small QML menu and
 * checks which item is selected and which one is clicked. The menu records clicks by object name,
 * so a string such as "acca" tells both what was pressed and in what order. Selection and Input
 * are reached through Current(), and the tests read them after the screen has processed the input.
 * Modal scopes, the virtual cursor, subscriptions to actions and the assignment of pads to players
 * are covered on the same menu, and press timing on a bare ActionState.
 */
#include "engine/input/input.h"
#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "support/screen/screen.h"
#include "support/screen/virtual_pad.h"

namespace Crovask::Engine
{
namespace
{
using Tests::VirtualPad;

// The layout decides where the arrow keys lead: a, b and c form the top row, with b unusable, and
// d lies below and to the right of c. Both scopes start inactive, so their keys take no part until
// a test opens them.
constexpr const char* Menu = R"(
    Item {
        id: menu
        property string clicks
        anchors.fill: parent
        component Key: Selectable { width: 100; height: 100; onClicked: clicks += objectName }
        Key { objectName: "a" }
        Key { objectName: "b"; x: 200; interactable: false }
        Key { objectName: "c"; x: 400 }
        Key { objectName: "d"; x: 750; y: 600; navigation: Selectable.Vertical }
        TextInput { id: field; y: 800; width: 200 }
        ModalScope { id: outer; active: false; defaultSelected: y
            Key { objectName: "x"; y: 300 }
            Key { id: y; objectName: "y"; x: 200; y: 300 } }
        ModalScope { id: inner; active: false; Key { objectName: "z"; y: 500 } }
    })";

class Steering : public testing::Test
{
protected:
    QString Pressed() const { return menu.property("clicks").toString(); }
    // No selection is returned as an empty string, which lets the tests compare it like a name.
    static QString Selected()
    {
        const Selectable* selected = Selection::Current().Selected();
        return selected ? selected->objectName() : QString();
    }

    Tests::Screen screen;
    QQuickItem& menu = screen.Show(Menu);
};

TEST_F(Steering, EveryDeviceEndsInTheSameClick)
{
    // At this size the stage has more units than the window has pixels, so a position that was not
    // converted between the two would miss its key.
    screen.Resize({1280, 960});
    screen.Click("a");
    screen.Tap("c");
    // Return presses c again because the tap has selected it. From there the pad moves left past
    // the unusable b to a, which completes "acca".
    screen.Press(Qt::Key_Return);
    VirtualPad pad(screen);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Pressed(), "acca");

    // None of these may add a click: b is not interactable, a drag is no click on either end, and
    // Return has no effect in a disabled menu.
    screen.Click("b");
    screen.Drag("a", "c");
    menu.setEnabled(false);
    screen.Press(Qt::Key_Return);
    EXPECT_EQ(Pressed(), "acca");
}

TEST_F(Steering, KeysFindAStartSkipWhatCannotBeUsedAndShowTheFocus)
{
    // With nothing selected, the first key merely picks a. Right skips b, Up from c finds nothing
    // and stays, and Left does not leave d because d allows vertical movement alone.
    for (const auto& [key, expected] : {std::pair{Qt::Key_Down, "a"},
                                        {Qt::Key_Right, "c"},
                                        {Qt::Key_Up, "c"},
                                        {Qt::Key_Down, "d"},
                                        {Qt::Key_Left, "d"},
                                        {Qt::Key_Up, "c"}})
    {
        screen.Press(key);
        EXPECT_EQ(Selected(), expected);
    }
    auto& c = screen.Find<Selectable>("c");
    EXPECT_TRUE(c.focusShown());
    // Moving the pointer takes over from the keys: c is still the same item, but it now shows as
    // hovered and no longer as focused.
    screen.Hover("c");
    EXPECT_TRUE(c.hovered());
    EXPECT_FALSE(c.focusShown());

    c.SetActive(false);
    // A deactivated item may not stay selected. The selection is checked after a step and is
    // empty, without passing to a neighbour.
    screen.Step();
    EXPECT_EQ(Selected(), "");
}

TEST_F(Steering, ModalScopesConfineEveryDeviceAndHandTheSelectionBack)
{
    screen.Press(Qt::Key_Down);
    screen.Find<ModalScope>("outer").SetActive(true);
    screen.Step();
    // Opening the scope moves the selection to its default, y. Up then finds nothing, since the
    // top row lies outside the scope.
    EXPECT_EQ(Selected(), "y");
    screen.Press(Qt::Key_Up);
    EXPECT_EQ(Selected(), "y");

    screen.Find<ModalScope>("inner").SetActive(true);
    // With both scopes open the inner one wins, so clicks on the menu and on the outer scope are
    // swallowed and z is the one recorded.
    for (const char* key : {"a", "x", "z"})
        screen.Click(key);
    EXPECT_EQ(Pressed(), "z");

    // The outer scope goes while the inner one is still open above it. That must not disturb z,
    // and it means that y can no longer be returned to later.
    Destroy(&screen.Find("outer"));
    screen.Step();
    EXPECT_EQ(Selected(), "z");
    screen.Find<ModalScope>("inner").SetActive(false);
    // The selection skips the destroyed scope and goes back to a, which was selected before either
    // of them opened.
    EXPECT_EQ(Selected(), "a");
}

TEST_F(Steering, AModalClosedByKeysLeavesAVisibleFocusBehindIt)
{
    auto& outer = screen.Find<ModalScope>("outer");
    outer.SetActive(true);
    screen.Step();
    EXPECT_EQ(Selected(), "") << "nobody steers with keys yet";
    // The first key press brings out the default y and does not move on from it.
    screen.Press(Qt::Key_Down);
    EXPECT_EQ(Selected(), "y");

    outer.SetActive(false);
    screen.Step();
    // Nothing was selected before the scope opened, so there is nothing to hand back. As keys are
    // in use, a start is picked and shown, or the player would have lost the focus.
    EXPECT_EQ(Selected(), "a");
    EXPECT_TRUE(screen.Find<Selectable>("a").focusShown());

    // The same opening and closing, but with the pointer as the last device used and the selection
    // cleared first.
    screen.Hover("c");
    Selection::Current().Select(nullptr);
    outer.SetActive(true);
    outer.SetActive(false);
    screen.Step();
    EXPECT_EQ(Selected(), "") << "the pointer has taken over";
}

TEST_F(Steering, AScopeThatSubmitsItsDefaultTakesTheFirstReturnAsItsPress)
{
    auto& outer = screen.Find<ModalScope>("outer");
    outer.SetActive(true);
    screen.Step();
    screen.Press(Qt::Key_Return);
    EXPECT_EQ(Pressed(), "") << "an ordinary scope only shows where the focus starts";
    EXPECT_EQ(Selected(), "y");

    // The scope is closed and the selection cleared so that the second half begins just like the
    // first. The property is the one difference.
    outer.SetActive(false);
    Selection::Current().Select(nullptr);
    outer.setProperty("submitsDefault", true);
    outer.SetActive(true);
    screen.Step();
    screen.Press(Qt::Key_Return);
    EXPECT_EQ(Pressed(), "y");
}

TEST_F(Steering, TheVirtualCursorClicksWhatItPointsAtAndNotTheSelection)
{
    VirtualPad pad(screen);
    // This selects a, so that the press of A below has to choose between a selected item and the
    // one under the cursor.
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, 1);
    // d spans x from 750 to 850 below the middle of the stage, so a cursor sent straight down
    // comes across it. Releasing the stick then keeps it there.
    screen.RunUntil([&] { return screen.Find<Selectable>("d").hovered(); });
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Pressed(), "d");

    // A direction on the pad ends the rule of the cursor: the selection moves from d up to c, and
    // A presses the selection again.
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Pressed(), "dc");
}

TEST_F(Steering, EscapePausesOnlyWhenNothingCanBeCancelled)
{
    std::string heard;
    InputPlayer& player = Input::Current().Player(0);
    const Subscription pause = player.Subscribe(InputAction::Pause, ButtonEvent::JustReleased, [&] { heard += "p"; });
    // The handler releases its own subscription while it is being called, so the handle is
    // captured by reference and cannot be const. From then on nothing listens for cancel.
    Subscription cancel = player.Subscribe(InputAction::UICancel, ButtonEvent::JustPressed, [&] {
        heard += "c";
        cancel.Reset();
    });
    // The first Escape is used up by cancel, and its release must not pause as well. The second
    // finds no one to cancel and gives the "p".
    screen.Press(Qt::Key_Escape);
    screen.Press(Qt::Key_Escape);
    EXPECT_EQ(heard, "cp");

    screen.Find("field").forceActiveFocus();
    // Keys typed into a focused text field belong to the field, so what was heard stays unchanged.
    screen.Type("p p");
    screen.Step();
    EXPECT_TRUE(screen.Shows("p p"));
    EXPECT_EQ(heard, "cp");
}

TEST_F(Steering, EachPadGoesToAPlayerWithoutOne)
{
    Input& input = Input::Current();
    // An optional allows this pad to be unplugged in the middle of the test, while the second
    // stays connected.
    std::optional<VirtualPad> first(screen);
    VirtualPad second(screen);
    second.Hold(SDL_CONTROLLER_BUTTON_B, true);
    // The first pad has gone to player 0, so a button on the second must show up for player 1 and
    // not for both.
    EXPECT_FALSE(input.Player(0).AnyButton(ButtonEvent::Pressed));
    EXPECT_TRUE(input.Player(1).Action(InputAction::UICancel).Is(ButtonEvent::JustPressed));

    bool stillHeld = false;
    const Subscription leaving = input.GamepadDisconnecting.Subscribe(
        [&](const Gamepad& pad) { stillHeld = input.Player(0).HasGamepad(pad.Id); });
    first.reset();
    // The event comes before the pad is taken away: listeners can still find out whose it was.
    // After the reset the player has none.
    EXPECT_TRUE(stillHeld);
    EXPECT_TRUE(input.Player(0).Gamepads().empty());
}

TEST(ActionState, TellsTapsHoldsAndDoublePressesApart)
{
    // One character is a frame of an eighth of a second.
    const auto trace = [](ButtonEvent event) {
        ActionState state;
        std::string seen;
        for (const char frame : std::string_view("#.#...##########."))
        {
            state.Update(frame == '#' ? 1 : 0, 0.125);
            seen += state.Is(event) ? 'x' : '.';
        }
        return seen;
    };
    // The string has presses at frames 0, 2 and 6, the last held for ten frames up to the release
    // at 16.
    EXPECT_EQ(trace(ButtonEvent::JustPressed), "x.x...x..........");
    // Frame 2 comes 0.25 seconds after the press before it and counts as double. Frame 6 comes 0.5
    // seconds after and does not.
    EXPECT_EQ(trace(ButtonEvent::JustDoublePressed), "..x..............");
    // A short press is reported once a button has been held for 0.25 seconds, here at frame 8. The
    // two taps are over too soon to count.
    EXPECT_EQ(trace(ButtonEvent::JustShortPressed), "........x........");
    // Eight frames after frame 6 make one second, so the press becomes long at frame 14 and stays
    // so until the release.
    EXPECT_EQ(trace(ButtonEvent::LongPressed), "..............xx.");
    EXPECT_EQ(trace(ButtonEvent::LongPressJustReleased), "................x");
    // Repeating reports the press itself, pauses, and reports again from 0.5 seconds on, here in
    // every frame from 10 to 15.
    EXPECT_EQ(trace(ButtonEvent::Repeating), "x.x...x...xxxxxx.");
}
}
}
