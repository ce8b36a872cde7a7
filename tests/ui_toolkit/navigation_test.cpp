/*
 * Checks where the selection and the input go when controls are locked, removed or destroyed, and
 * when views open over one another. Two scenes serve several tests: a row of linked buttons for
 * groups, and a menu with a popup, a curtain and a dialog for views. The tests send keys, pad
 * buttons or the pointer and then read which control is selected and which view was cancelled.
 * Many changes take effect in the next frame, so a step often stands between a change and its
 * check.
 */
#include "ui_toolkit/input/input_manager.h"
#include "ui_toolkit/selection/neighbours.h"
#include "ui_toolkit/toolkit_screen.h"
#include "ui_toolkit/views/input_dialog.h"

namespace Crovask::UI
{
namespace
{
using namespace testing;
using Navigation = Engine::Selectable::Navigation;

// The last button has another mode than the rest, so a mode given back to the wrong button can be
// noticed.
constexpr const char* LinkedRow = R"(
HorizontalSelectableGroup {
    Row {
        Button { id: a; navigation: Selectable.Explicit }
        Button { id: b; navigation: Selectable.Explicit }
        Button { id: c; navigation: Selectable.Explicit; SelectableDisabledHandler { leftFirst: true } }
        Button { id: d; navigation: Selectable.Horizontal }
    }
})";

// `cancelled` collects the names of the views that received the cancel button, in order. The
// popup's default of 5 lies beyond its two buttons on purpose.
constexpr const char* TwoViews = R"(
Item {
    property string cancelled
    anchors.fill: parent
    CancelableView {
        selectableGroup: menu
        onCancelPressed: cancelled += "menu "
        SelectableGroup { id: menu; Column { Button { id: play } Button { id: quit } } }
    }
    CancelableView {
        id: popup
        x: 400; active: false
        selectableGroup: answers
        onCancelPressed: { cancelled += "popup "; active = false }
        SelectableGroup { id: answers; defaultSelected: 5; Column { Button { id: yes } Button { id: no } } }
    }
    ModalScope { id: curtain; anchors.fill: parent; active: false }
    InputDialog { id: asking }
})";
}

TEST(InputManager, FollowsPadsAndSilencesAnInactiveUser)
{
    Tests::ToolkitScreen screen;
    auto& manager = screen.Services().Get<InputManager>();
    EXPECT_THAT(manager.GetActiveUsers(), ElementsAre(manager.PrimaryUser()));
    EXPECT_EQ(manager.GetUser(5), nullptr);

    InputUser& second = *manager.GetUser(1);
    int presses = 0;
    const Subscription listening = second.AddInputEventDelegate([&] { ++presses; }, Engine::ButtonEvent::JustPressed,
                                                                Engine::InputAction::UICancel);
    // The first pad takes the primary user, so that the second one belongs to user 1, who is being
    // listened to.
    const Tests::VirtualPad firstPad(screen);
    {
        Tests::VirtualPad secondPad(screen);
        EXPECT_EQ(manager.ConnectedUserCount(), 2);
        // The press in the middle falls while the user is inactive, so two of the three are
        // counted.
        for (const bool active : {true, false, true})
        {
            manager.SetUserActive(1, active);
            secondPad.Press(SDL_CONTROLLER_BUTTON_B);
        }
    }
    screen.Step();
    EXPECT_EQ(presses, 2);
    // The second pad is gone with its scope. Losing the pad disconnects the user but leaves the
    // active state as it was set.
    EXPECT_FALSE(second.IsConnected());
    EXPECT_TRUE(second.IsActive());
}

TEST(SelectableGroup, GivesEachControlItsOwnModeBackAfterOneWasDestroyed)
{
    Tests::ToolkitScreen screen;
    auto& group = screen.Show<SelectableGroup>(LinkedRow);
    auto& passing = screen.Show<Engine::Selectable>("Button { navigation: Selectable.Vertical }");
    group.SetActive(false, true);
    group.InsertSelectableItem(0, &passing);
    // Switched off a second time, the group finds most controls at None already. It must not take
    // that for their own mode, yet it has to silence the newcomer too.
    group.SetActive(false, true);
    EXPECT_THAT(group.Selectables(), Each(Property(&Engine::Selectable::navigation, Navigation::None)));

    // The newcomer stood at index 0. Modes kept by position would now be off by one, and "a" would
    // get the newcomer's Vertical.
    Engine::Destroy(&passing);
    screen.Step();
    group.Refresh();
    group.SetActive(true, true);
    screen.Step();
    EXPECT_EQ(screen.Control("a").navigation(), Navigation::Explicit);
    EXPECT_EQ(screen.Control("d").navigation(), Navigation::Horizontal);
    EXPECT_EQ(screen.Selected(), "") << "nobody steers with keys or a pad";
}

TEST(SelectableGroup, TheSelectionPassesLockedControlsAndOutlivesThoseThatLeave)
{
    Tests::ToolkitScreen screen;
    // With a pad connected the group selects its first control by itself.
    const Tests::VirtualPad pad(screen);
    auto& group = screen.Show<SelectableGroup>(LinkedRow);
    group.UpdateNavigation();
    EXPECT_EQ(screen.Selected(), "a");

    screen.Control("b").SetInteractable(false);
    screen.Keys({Qt::Key_Right});
    // The link from "a" leads to the locked "b", so the selection goes on to the next usable
    // control.
    EXPECT_EQ(screen.Selected(), "c");

    screen.Control("c").SetActive(false);
    // "c" looks to its left first. "b" is locked there, so the selection ends at "a" and not at
    // the nearer "d".
    EXPECT_EQ(screen.Selected(), "a");

    group.RemoveSelectableItem(&screen.Control("a"));
    screen.Step();
    // With "a" removed, "b" locked and "c" switched off, "d" is all that is left.
    EXPECT_EQ(screen.Selected(), "d");
}

TEST(SelectableGroup, ARingOfLockedControlsHasNoUsableNeighbour)
{
    Tests::ToolkitScreen screen;
    auto& group = screen.Show<SelectableGroup>(LinkedRow);
    group.UpdateNavigation();
    // Links "c" back to "b", so a search to the right of "a" would run b, c, b and so on. It has
    // to notice the circle and end with null.
    screen.Control("c").SetExplicitNeighbour(Engine::Direction::Right, &screen.Control("b"));
    group.SetSelectablesInteractive({&screen.Control("a")}, true, true);
    EXPECT_EQ(FindNextInteractiveSelectable(screen.Control("a"), Engine::Direction::Right), nullptr);
}

TEST(SelectableGroup, ATimelineLocksAllButItsOwnControlsAndThenReverts)
{
    Tests::ToolkitScreen screen;
    screen.Show(R"(
SelectableGroup {
    id: group
    Button { id: a }
    Button { id: b; interactable: false }
    Director {
        playOnEnable: true
        timeline: lesson
        Timeline {
            id: lesson
            duration: 1
            SelectableGroupInteractiveTrack {
                group: group
                postPlaybackState: SelectableGroupInteractiveTrack.Revert
                SelectableGroupInteractiveClip { duration: 1; selectablesToEnable: [b] }
            }
        }
    }
})");
    // Before the timeline this is (true, false). The clip turns it round, and the revert must
    // restore both values, not simply unlock everything.
    const auto usable = [&] { return std::pair(screen.Control("a").usable(), screen.Control("b").usable()); };
    screen.Advance(0.5);
    EXPECT_THAT(usable(), Pair(false, true));
    screen.Advance(1);
    EXPECT_THAT(usable(), Pair(true, false));
}

TEST(Views, OnlyTheNewestTakesInputAndTheOneBehindResumesWhereItWas)
{
    Tests::ToolkitScreen screen;
    const QQuickItem& root = screen.Show(TwoViews);
    // The first key selects "play", the second "quit", which the menu should remember while the
    // popup is open.
    screen.Keys({Qt::Key_Down, Qt::Key_Down});
    Engine::SetActive(&screen.Find("popup"), true);
    screen.Step();
    // The default of 5 is brought down to the last button.
    EXPECT_EQ(screen.Selected(), "no");
    // The menu lies to the left, but the selection may not leave the popup; up then moves within
    // it.
    screen.Keys({Qt::Key_Left, Qt::Key_Up});
    EXPECT_EQ(screen.Selected(), "yes");

    // The popup takes the cancel and closes itself. The menu gets the focus back but must not see
    // the same key press.
    screen.Keys({Qt::Key_Escape});
    EXPECT_EQ(root.property("cancelled"), "popup ");
    EXPECT_EQ(screen.Selected(), "quit");

    // The curtain holds no controls, yet it keeps the cancel from the menu for as long as it is
    // active.
    Engine::SetActive(&screen.Find("curtain"), true);
    screen.Keys({Qt::Key_Escape});
    Engine::SetActive(&screen.Find("curtain"), false);
    screen.Keys({Qt::Key_Escape});
    EXPECT_EQ(root.property("cancelled"), "popup menu ");
}

TEST(Views, PointingAtAPanelGivesItTheFocus)
{
    Tests::ToolkitScreen screen;
    const QQuickItem& root = screen.Show(TwoViews);
    Engine::SetActive(&screen.Find("popup"), true);
    screen.Hover("quit");
    screen.Keys({Qt::Key_Escape});
    // The popup is still open, but the pointer has made the menu the view that receives the
    // cancel.
    EXPECT_EQ(root.property("cancelled"), "menu ");
}

TEST(InputDialog, GivesTheTextOrNothingAndKeepsTheCancelButtonToItself)
{
    Tests::ToolkitScreen screen;
    const QQuickItem& root = screen.Show(TwoViews);
    auto& dialog = screen.Find<InputDialog>();
    const auto ask = [&](const std::string& previous) {
        auto answer = dialog.RunDialogAsync({.Title = "Rename",
                                             .Placeholder = "What shall this hunt be called?",
                                             .PreviousInput = previous,
                                             .MaxLength = 8});
        // Lets the dialog finish opening before a test types or clicks. The answer is still
        // pending when it is returned.
        screen.Advance(0.3);
        return answer;
    };

    auto typed = ask("Fog");
    // Pointing at another button must not take the typing away from the text field.
    screen.Hover("Cancel");
    screen.Type(" bound");
    screen.Screenshot("input_dialog");
    EXPECT_THAT(screen.ClippedTexts(), IsEmpty());
    screen.Press(Qt::Key_Return);
    // "Fog" and " bound" make nine characters, and the limit of 8 cuts off the last.
    EXPECT_EQ(screen.Await(std::move(typed)), "Fog boun");

    auto empty = ask("");
    screen.Click("Confirm");
    // An empty text is no answer and gives the same result as cancelling.
    EXPECT_EQ(screen.Await(std::move(empty)), std::nullopt);

    dialog.ProfanityFilter = [](const std::string& text) { return std::string(text.size(), '*'); };
    auto censored = ask("drat");
    screen.Click("Confirm");
    // The filter works on the confirmed text: four letters become four stars.
    EXPECT_EQ(screen.Await(std::move(censored)), "****");

    auto cancelled = ask("Fog");
    // The key stays down for a second, and the dialog does not finish until it is released. The
    // confirm in between changes nothing.
    screen.KeyDown(Qt::Key_Escape);
    screen.Advance(1);
    screen.Click("Confirm");
    EXPECT_FALSE(cancelled.IsDone());
    screen.KeyUp(Qt::Key_Escape);
    EXPECT_EQ(screen.Await(std::move(cancelled)), std::nullopt);
    // Had the dialog closed while the key was down, the menu behind it could have taken the cancel
    // as its own.
    EXPECT_EQ(root.property("cancelled"), "");
}

TEST(Forms, TabWalksBothWaysAlsoOutOfATextField)
{
    Tests::ToolkitScreen screen;
    screen.Show("Column { MoveBetweenSelectablesComponent {} TextField { id: name } Button { id: send } }");
    screen.Click("name");
    screen.Press(Qt::Key_Tab);
    EXPECT_EQ(screen.Selected(), "send");
    // Qt reports Tab with Shift as a key of its own, Backtab.
    screen.Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(screen.Selected(), "name");
}
}
