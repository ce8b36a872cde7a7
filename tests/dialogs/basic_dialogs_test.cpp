/*
 * Puts the common dialogs on a test screen, works them with simulated input, and checks when their
 * tasks finish and what stays on show. A call that shows a dialog hands back a task, which ends
 * once the person has answered and the dialog has closed. Between the two, the tests move time on
 * by fixed amounts or until things settle, because many of the rules concern presses and requests
 * that arrive during an animation. Some tests build their screen by hand, and the rest share the
 * `DialogTable` fixture.
 */
#include "dialog_table.h"

#include "dialogs/framework/fading_panel.h"
#include "dialogs/framework/platform_scaler.h"
#include "dialogs/framework/simple_dialogs.h"
#include "game_screen/events/ui_events.h"
#include "support/log_capture.h"
#include "support/screen/virtual_pad.h"

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using BasicDialogs = DialogTable;
using DialogState = AnimatedDialog::DialogState;
using Gameplay::UIEvents;

TEST(MenuDialogs, AreAnsweredWithoutAGameByMouseTouchKeysAndPad)
{
    Screen screen;
    AddAppServices(screen.Services());
    auto& dialog = screen.Show<YesNoDialog>("YesNoDialog {}");
    VirtualPad pad(screen);
    // Shows the dialog, gives it 0.3 seconds to open, and applies the input. The task must still
    // be pending right after the press, and must end within a second.
    const auto answerAfter = [&](const std::function<void()>& input) {
        Task<bool> answer = dialog.ShowDialogPrelocalised("Leave?");
        screen.Advance(0.3);
        input();
        EXPECT_FALSE(answer.IsDone()) << "The answer comes when the dialog has closed";
        return screen.Await(std::move(answer), Seconds(1));
    };

    EXPECT_TRUE(answerAfter([&] { screen.Click("Yes"); }));
    EXPECT_FALSE(answerAfter([&] { screen.Tap("No"); }));
    // Return still gives "Yes" after Escape, so Escape on its own has not answered the question
    // with "No".
    EXPECT_TRUE(answerAfter([&] {
        screen.Press(Qt::Key_Escape);
        screen.Press(Qt::Key_Return);
    }));
    // The D-pad moves the selection from "Yes" to "No", and A then presses the selected button.
    EXPECT_FALSE(answerAfter([&] {
        pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        pad.Press(SDL_CONTROLLER_BUTTON_A);
    }));

    auto& notice = screen.Show<OKDialog>("OKDialog {}");
    const auto readAfter = [&](const std::function<void()>& input) {
        Task<> read = notice.ShowOkDialogPrelocalised("Connection lost", "The room was closed.");
        screen.Advance(0.3);
        input();
        screen.Await(std::move(read), Seconds(1));
    };
    readAfter([&] { screen.Tap("OK"); });
    readAfter([&] { pad.Press(SDL_CONTROLLER_BUTTON_A); });
}

TEST_F(BasicDialogs, ASecondShowWaitsItsTurnAndADoublePressAnswersOnlyTheFirst)
{
    Task<> first = dialogs.Ok().ShowOkDialogPrelocalised("Search", "Nothing.");
    // Asked for while the first notice holds the dialog, so it has to wait. Its text must not
    // replace "Nothing." before that has been read.
    Task<> second = dialogs.Ok().ShowOkDialogPrelocalised("Pass the device", "Hand it to <b>Ada</b>.");
    Look("ok_small");
    EXPECT_TRUE(screen.Shows("Nothing."));

    screen.Click("OK");
    screen.Advance(0.1);
    // Falls 0.1 seconds after the first press, while the dialog is still closing. It must not be
    // saved up for the second notice, which needs a press of its own.
    screen.Click("OK");
    Settle();
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(second.IsDone());
    EXPECT_TRUE(screen.Shows("<b>Ada</b>"));

    screen.Click("OK");
    screen.Await(std::move(second));
}

TEST_F(BasicDialogs, ANoticeThatIsStillOpeningHearsNoPress)
{
    Task<bool> question = dialogs.YesNo().ShowDialogPrelocalised("Travel to Paris?");
    Settle();
    screen.Click("Yes");
    Task<> notice = dialogs.Ok().ShowOkDialogPrelocalised("Pass the device", "Hand it to Ada.");
    // A single frame brings the notice up without letting it finish opening, so the next click
    // meets it half open. Once it has settled, the same click on the same button is heard.
    screen.Step();
    screen.Click("OK");
    Settle();
    EXPECT_TRUE(question.IsDone());
    EXPECT_FALSE(notice.IsDone()) << "The second press of a double press went to the notice that came up";

    screen.Click("OK");
    screen.Await(std::move(notice), Seconds(1));
}

TEST_F(BasicDialogs, TheNewestDialogIsInFrontAndLongTextsFit)
{
    // Nine sentences of 64 characters make a text of 576, long enough to test the notice's layout.
    std::string story;
    for (int sentence = 0; sentence < 9; ++sentence)
        story += "The hunters follow a cold trail through the passes of the east. ";

    Task<bool> question =
        dialogs.YesNo().ShowDialogPrelocalised("Travel to Constantinople by rail, and use up the ticket?");
    Look("yes_no");
    Task<> notice =
        dialogs.Ok().ShowOkDialogPrelocalised("A title so long that it has to go on in a second line of gilt", story);
    screen.Resize({1024, 768});
    Look("ok_large");
    // The question is still open underneath. The click must go to the notice in front and leave
    // the question unanswered.
    screen.Click("OK");
    screen.Await(std::move(notice), Seconds(1));
    EXPECT_FALSE(question.IsDone());
}

TEST_F(BasicDialogs, EachOpeningIsAnnouncedAndClosedOnceHoweverTheyInterrupt)
{
    std::vector<std::string> heard;
    // `what` is captured by value because the parameter is gone when the handler runs, while
    // `heard` lives as long as the test.
    const auto note = [&](std::string what) {
        return [&heard, what](bool blocks, QQuickItem*) { heard.push_back(what + (blocks ? " blocking" : "")); };
    };
    const Subscription opened = UIEvents::DialogOpened.Subscribe(note("open"));
    const Subscription closed = UIEvents::DialogClosed.Subscribe(note("close"));
    AnimatedDialog& dialog = dialogs.Ok();

    // Closing a closed dialog is done at once, and it adds nothing to the list checked at the end.
    EXPECT_TRUE(dialog.CloseDialog().IsDone());
    // These calls follow each other without a frame between them, so each overtakes the one
    // before. The overtaken tasks must end as well, or whoever awaits them would hang.
    Task<> interruptedOpening = dialog.OpenDialog();
    Task<> interruptedClosing = dialog.CloseDialog();
    Task<> opening = dialog.OpenDialog();
    screen.Await(dialog.OpenDialog());
    EXPECT_EQ(dialog.State, DialogState::Opened);
    EXPECT_TRUE(interruptedOpening.IsDone() && interruptedClosing.IsDone() && opening.IsDone());
    EXPECT_EQ(dialog.backgroundAlpha(), 1);

    screen.Await(dialog.CloseDialog());
    screen.Await(dialogs.NetWait().OpenDialog());
    // The run of openings and the close among them come out as one "open blocking". The wait
    // notice opens without blocking, which gives the plain "open" at the end.
    EXPECT_THAT(heard, ElementsAre("open blocking", "close blocking", "open"));
}

/// A dialog held in its place is made once, when first asked for, and then stands where it was declared.
TEST(DeferredDialogs, AreMadeWhenFirstAskedForInTheirPlaceAndReadiedOnce)
{
    Screen screen;
    AddAppServices(screen.Services());
    auto& dialogs = screen.Show(R"(
        Item {
            anchors.fill: parent
            OKDialog { objectName: "before" }
            DeferredDialog { objectName: "held"; YesNoDialog { objectName: "question" } }
            OKDialog { objectName: "after" }
        })");
    auto& held = screen.Find<DeferredDialog>("held");
    std::vector<std::string> readied;
    // Registered before the dialog exists, so the callback is kept until `Get` makes it. The one
    // registered afterwards runs on the spot.
    held.WhenMade([&](QQuickItem& made) { readied.push_back("early " + Engine::NameOf(made).toStdString()); });
    EXPECT_EQ(held.IfMade<YesNoDialog>(), nullptr);
    // Three children are the two notices and the empty place. The question becomes the fourth when
    // it is made.
    EXPECT_EQ(dialogs.childItems().size(), 3);

    YesNoDialog& question = held.Get<YesNoDialog>();
    EXPECT_EQ(&held.Get<YesNoDialog>(), &question);
    EXPECT_EQ(held.IfMade<YesNoDialog>(), &question);
    held.WhenMade([&](QQuickItem& made) { readied.push_back("late " + Engine::NameOf(made).toStdString()); });
    EXPECT_THAT(readied, ElementsAre("early question", "late question"));
    const QList<QQuickItem*> order = dialogs.childItems();
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order[2], &question) << "right after its place, before the dialog declared after it";
    // The markup gives the question no size, so it has to take on that of the item around it.
    EXPECT_EQ(question.size(), dialogs.size());
    // Asking for another type than the one held throws, where `IfMade` gives null for a dialog not
    // yet made.
    EXPECT_THROW(held.Get<OKDialog>(), std::runtime_error);

    Task<bool> answer = question.ShowDialogPrelocalised("Leave?");
    screen.Advance(0.3);
    screen.Click("Yes");
    EXPECT_TRUE(screen.Await(std::move(answer), Seconds(1)));
}

TEST(AnimatedDialogs, WithoutAClipToOpenOrCloseAreRefusedAsTheyLoad)
{
    Screen screen;
    AddAppServices(screen.Services());
    for (const auto& [missing, present] : {std::pair{"Open", "Close"}, {"Close", "Open"}})
    {
        // Must exist before the screen loads the dialog, because the complaint is logged during
        // loading.
        const LogCapture log;
        screen.Show(QStringLiteral(R"(AnimatedDialog {
            anchors.fill: parent; dialog: body; dialogAnimator: clips
            Item { id: body }
            StateAnimator { id: clips; AnimatorState { name: "%1"; duration: 0.1 } }
        })")
                        .arg(present));
        EXPECT_TRUE(log.Contains(fmt::format("has no timeline named \"{}\"", missing))) << missing;
    }
}

TEST_F(BasicDialogs, TheInfoPromptEndsOnTheNewestRequestAndLetsPressesThrough)
{
    // Lies beneath the prompt and fills the whole backdrop, so a press that the prompt lets
    // through is counted here.
    auto& city = Engine::Instantiate<Engine::Selectable>("Selectable { anchors.fill: parent }", &backdrop);
    int picks = 0;
    const Subscription picked = city.Clicked.Subscribe([&] { ++picks; });

    // Both pairs of requests come and go without a frame between them. Neither text may turn up
    // late and cover the request that follows.
    for (const char* text : {"Stale", "Also stale"})
    {
        UIEvents::OnOpenInfoPromptRequestPreLocalised(text);
        UIEvents::OnCloseInfoPromptRequest();
    }
    UIEvents::OnOpenInfoPromptRequestPreLocalised("Choose a city of the region where Dr. John Pelloway believes "
                                                  "Morvane to be hiding, or a sea he may be crossing");
    Look("info_prompt_long");
    // Replaces the long text without a close request in between.
    UIEvents::OnOpenInfoPromptRequestPreLocalised("Choose a city to travel to by road");
    Look("info_prompt");
    // Aims at the prompt's own words, the spot where it would be most likely to swallow the press.
    screen.Click("Choose a city to travel to by road");
    EXPECT_EQ(picks, 1);

    UIEvents::OnCloseInfoPromptRequest();
    Settle();
    EXPECT_THAT(screen.Texts(), testing::IsEmpty());
}

TEST_F(BasicDialogs, TheWaitNoticeFollowsThePersonAndHearsAStopWhileItRestarts)
{
    // Gives a seat its name and the person who plays it. Seats with the same `LocalGamePlayerID`
    // belong to one person.
    const auto seated = [&](int seat, const char* name, int person) -> Player& {
        state.PlayerAt(seat).Config.PlayerName = name;
        state.PlayerAt(seat).Config.LocalGamePlayerID = person;
        return state.PlayerAt(seat);
    };
    NetWaitDialog& notice = dialogs.NetWait();

    notice.StartWaitingFor(1, seated(1, "<i>Ada</i>", 7));
    Look("net_wait");
    // Seats 1 and 2 are both played by person 7. Ending the wait for seat 1 leaves the one for
    // seat 2, so the notice stays, still with the name it first showed.
    notice.StartWaitingFor(2, seated(2, "Ada again", 7));
    notice.StopWaitingFor(1);
    EXPECT_EQ(notice.State, DialogState::Opened);
    EXPECT_TRUE(screen.Shows("Waiting for <i>Ada</i>"));

    // Bram is another person, so waiting for him replaces the wait for person 7. Seat 2 was not
    // stopped, yet the notice closes when Bram is done. His stop comes before a frame has passed,
    // while the notice is restarting, and must still count.
    notice.StartWaitingFor(3, seated(3, "Bram", 8));
    notice.StopWaitingFor(3);
    Settle();
    EXPECT_EQ(notice.State, DialogState::Closed);

    notice.StartWaitingFor(1, 3, "trade_wait_other_players",
                           {{"{player1}", "Dr. John Pelloway"}, {"{player2}", "Lord Tressolin"}});
    Look("net_wait_trade");
    notice.StartWaitingFor(3, 1, "dialog_no_cards", {});
    // The wait now belongs to the pair 3 and 1, so a stop for 1 and 2 changes nothing. The
    // matching stop starts the closing at once, and as no frame follows, the state is still
    // `Closing`.
    notice.StopWaitingFor(1, 2);
    EXPECT_EQ(notice.State, DialogState::Opened);
    notice.StopWaitingFor(3, 1);
    EXPECT_EQ(notice.State, DialogState::Closing);
}

TEST_F(BasicDialogs, TheEndOfTheGameIsToldForEitherSide)
{
    for (const bool hunterVictory : {true, false})
    {
        Task<> told = dialogs.GameEnd().ShowDialog(hunterVictory, "ui_escape_failed_title", "ui_escape_failed");
        Look(hunterVictory ? "hunters_win" : "morvane_wins");
        screen.Click("resultsButton");
        screen.Await(std::move(told), Seconds(1));
    }
}

TEST_F(BasicDialogs, APauseDialogHoldsTheGameChangesPanelsAndDestroysItself)
{
    std::vector<bool> paused;
    const Subscription requests = GameEvents::RequestPause.Subscribe([&](bool pause) { paused.push_back(pause); });
    // A `QPointer` turns null when its object is destroyed, so it can be asked about a dialog that
    // deletes itself. A plain reference would dangle.
    const QPointer dialog = &screen.Show<SimpleAnimatedDialog>(R"(SimpleAnimatedDialog {
        id: root; anchors.fill: parent; dialog: frame; dialogAnimator: frame.animator
        PauseDialogController {}
        PanelController { id: pages; panels: [menu, options] }
        DialogFrame {
            id: frame; owner: root
            FadingPanel { id: menu; Button { text: "Options"; onClicked: pages.ChangePanel(options) } }
            FadingPanel { id: options; opacity: 0; Button { text: "Resume"; onClicked: root.Close() } }
        }
    })");

    Settle();
    screen.Click("Options");
    Settle();
    // A panel that has faded out must be disabled as well, since an invisible button could
    // otherwise still be pressed.
    EXPECT_FALSE(screen.Find("menu").isEnabled());
    screen.Click("Resume");
    Settle();
    EXPECT_TRUE(dialog.isNull());
    // The pause is asked for once on opening and lifted once on closing. A missing `false` would
    // leave the game standing still.
    EXPECT_THAT(paused, ElementsAre(true, false));
}

TEST_F(BasicDialogs, ATutorialIsScaledForTheDeviceOnlyWhenTheGameGoesOn)
{
    auto& scaler = screen.Show<PlatformScaler>(
        "PlatformScaler { transformsToScale: [scaled]; environment: ({Desktop: 0.5}); Item { id: scaled } }");
    state.Config.GameType = GameConfig::eGameType::Tutorial;
    scaler.Init(state);
    // The type changes after `Init`, and the scale stays at 1 until the game goes on. Then the
    // desktop factor of 0.5 is applied.
    state.Config.GameType = GameConfig::eGameType::Local;
    EXPECT_EQ(screen.Find("scaled").scale(), 1);

    TutorialEvents::ContinueGame.Raise();
    EXPECT_EQ(screen.Find("scaled").scale(), 0.5);
}
}
}
