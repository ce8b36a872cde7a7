/*
 * Drives the lesson machinery piece by piece, from timeline and director up to the controller,
 * progress storage, guide and map clips, without playing a whole lesson. Most tests take a
 * timeline built by hand or read from inline JSON, hand it to a director, and move time on by
 * explicit ticks, so every position expected follows from the numbers given. Lessons stop and go
 * on through events shared by the whole program, so subscriptions are kept in named locals that
 * last as long as the counting does. Tests that need a screen step its frames or await the task an
 * event returns; a task that is not done means the game is being held.
 */
#include "actions/actions.h"
#include "app/storage/storage.h"
#include "controller/game_controller_runner.h"
#include "game_screen/events/button_events.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/hud/game_hud.h"
#include "game_screen/hud/tracks/influence_tracker.h"
#include "game_screen/map/picking/map_selectables.h"
#include "game_screen/settings/game_settings_controllers.h"
#include "local_player/tutorial/interactive_guide.h"
#include "local_player/tutorial/lesson_library.h"
#include "local_player/tutorial/tutorial_controller.h"
#include "local_player/tutorial/tutorial_director.h"
#include "local_player/tutorial/tutorial_progress.h"
#include "local_player/tutorial/view_tracks.h"
#include "runtime/files.h"
#include "state/log_markers.h"
#include "state/turn.h"
#include "support/app/test_application.h"
#include "support/game_table.h"
#include "support/test_folders.h"
#include "ui_toolkit/audio/audio_manager.h"
#include "ui_toolkit/audio/audio_service.h"

namespace Crovask::Tests
{
namespace
{
using namespace Tutorials;

/// Sections back to back from 0, and input clips, as a lesson would lay them out.
std::shared_ptr<TutorialTimeline> Timeline(std::vector<double> sectionEnds,
                                           std::vector<std::pair<double, double>> inputs)
{
    // With ends of 10, 20 and 30 this gives sections s0 to s2 of ten seconds each and a duration
    // of 30. The ends must rise, since each section starts where the one before it stopped.
    auto timeline = std::make_shared<TutorialTimeline>();
    double start = 0;
    for (const double end : sectionEnds)
    {
        // A clip holds its start and its length, not its end, hence the subtraction. The name
        // takes the count before the push, so the first section is s0.
        timeline->Sections.push_back({{start, end - start}, fmt::format("s{}", timeline->Sections.size()), ""});
        start = end;
    }
    for (const auto& [from, to] : inputs)
        timeline->Inputs.push_back({{from, to - from}, {"button"}});
    // By now the start has moved on to the last end; with no sections it is still 0.
    timeline->Duration = start;
    return timeline;
}

/// Plays until the playhead stands at `time`, entering the section there.
void PlayTo(TutorialDirector& director, double time)
{
    director.TutorialPlay();
    // Tick takes a step, not a position, so the playhead's present time is taken off. The time
    // asked for must therefore not lie behind the playhead.
    director.Tick(time - director.Time());
    // Left paused, so that a test can tell whether a jump sets the director running, and so that a
    // jump starts from a standstill.
    director.TutorialPause();
}

// Walks three sections of ten seconds. At 15 the playhead is in the section with index 1 and its
// neighbours are 0 and 2, yet Back lands on 10, the start of the section it stands in. At 5, in
// the first section, Back wraps round to 20. Skip takes the start of the next index, so 25 leads
// to 0 and 5 leads to 10.
TEST(TutorialDirector, SectionsFormARingThatBackAndSkipWalk)
{
    struct Case
    {
        double At;
        int Previous, Next;
        bool Back;
        double Lands;
    };
    // Back from section 2 goes to the start of section 2; back from section 0 wraps to the start of the last.
    for (const Case& test :
         {Case{15, 0, 2, true, 10}, Case{5, 2, 1, true, 20}, Case{25, 1, 0, false, 0}, Case{5, 2, 1, false, 10}})
    {
        TutorialDirector director;
        director.SetPlayable(Timeline({10, 20, 30}, {}));
        PlayTo(director, test.At);
        EXPECT_EQ(director.PreviousSectionIndex(), test.Previous) << test.At;
        EXPECT_EQ(director.NextSectionIndex(), test.Next) << test.At;
        test.Back ? director.ReturnToPreviousSection() : director.SkipToNextSection();
        EXPECT_DOUBLE_EQ(director.Time(), test.Lands) << test.At;
        // PlayTo left the director paused, so it is the jump itself that sets it running again.
        EXPECT_TRUE(director.IsTutorialRunning());
    }
}

// The next section starts at 1.5, inside the input clip from 1 to 3, so the first skip stops at
// 0.95, just short of the clip. From there the same rule would give 0.95 again and the player
// would never get on; a director already parked before the clip goes to the section after it, at
// 5.
TEST(TutorialDirector, AJumpStopsShortOfAnInputClipAndPastItWhenParkedThere)
{
    TutorialDirector director;
    director.SetPlayable(Timeline({1.5, 5, 9}, {{1, 3}}));
    PlayTo(director, 0.5);
    EXPECT_DOUBLE_EQ(director.GetAvailableTime(0), 0);
    // Compared as floats because 0.95 comes out of a subtraction and need not match to the last
    // bit of a double.
    EXPECT_FLOAT_EQ(static_cast<float>(director.GetAvailableTime(1)), 0.95f);

    director.SkipToNextSection();
    EXPECT_FLOAT_EQ(static_cast<float>(director.Time()), 0.95f);
    // The skip has set the director running. Pausing without a tick keeps it at 0.95, parked
    // before the clip.
    director.TutorialPause();
    director.SkipToNextSection();
    EXPECT_DOUBLE_EQ(director.Time(), 5);
}

TEST(TutorialDirector, AParkedJumpWhoseTargetFallsInTheSameClipEnds)
{
    // The input clip covers the end of the next section, so the way past it leads back into it.
    TutorialDirector director;
    director.SetPlayable(Timeline({1.5, 5, 9}, {{1, 6}}));
    PlayTo(director, 0.95);
    // The result, 5, itself lies inside the clip from 1 to 6. A jump past a clip may thus land in
    // it again, and what matters is that the search gives an answer rather than going round for
    // ever.
    EXPECT_DOUBLE_EQ(director.GetAvailableTime(1.5), 5);
}

TEST(TutorialDirector, ANextLessonBringsOnlyItsOwnSections)
{
    TutorialDirector director;
    director.SetPlayable(Timeline({10, 20, 30}, {{12, 13}}));
    director.SetPlayable(Timeline({4, 8}, {}));
    EXPECT_EQ(director.SectionCount(), 2);
    EXPECT_TRUE(director.InputClips().empty());
    PlayTo(director, 1);
    // In the first of two sections the one before is the last, index 1. Sections left over from
    // the first timeline would give a higher index.
    EXPECT_EQ(director.PreviousSectionIndex(), 1);
}

// One tick of five seconds is longer than the step, so it could run past both notes. The handler
// pauses the director from within that tick, and the playhead has to stop at once: only the first
// marker, half a step in, is heard, and the first note is still the current one.
TEST(TutorialDirector, ALongFrameHaltsAtTheNextWaitWithItsNoteStillShown)
{
    const TutorialAsset lesson = ReadLesson(R"({"Group": "General", "Emblem": "compass", "Sections": [
        {"Name": "a", "Steps": [{"Say": "one"}, {"Say": "two"}]}]})",
                                            "test");
    TutorialDirector director;
    director.SetPlayable(lesson.MasterTimeline);
    std::vector<double> passed;
    // Declared after the list and the director that the handler refers to, so it is destroyed
    // before them.
    const Subscription heard = director.MarkerPassed.Subscribe([&](const TimelineMarker& marker) {
        passed.push_back(marker.Time);
        director.TutorialPause();
    });
    director.TutorialPlay();
    director.Tick(5);
    ASSERT_EQ(passed, std::vector<double>{StepLength / 2});
    ASSERT_NE(director.CurrentMessage(), nullptr);
    EXPECT_EQ(director.CurrentMessage()->Text, "one");
}

TEST(TutorialProgress, KeepsEachLessonOnceInTheOrderFirstFinishedAndSurvivesAnUnreadableFile)
{
    TempFolder folder;
    App::LocalStorage storage(folder.Path());
    for (const char* lesson : {"T1", "T2", "T1"})
        TutorialProgress::Record(storage, lesson);
    // Recording T1 again neither adds a second entry nor moves it behind T2.
    EXPECT_EQ(TutorialProgress::Load(storage), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(storage.LoadString("tutorials"), R"({"tutorials":[{"name":"T1"},{"name":"T2"}]})");

    // What cannot be read counts as nothing finished, and is kept aside rather than lost.
    storage.SaveString("{\"tutorials\": [{\"nam", "tutorials");
    // SaveString takes the text first and the key second. Recording over the broken text moves it
    // to a key of its own and begins a new list, so T3 stands alone afterwards.
    TutorialProgress::Record(storage, "T3");
    EXPECT_EQ(TutorialProgress::Load(storage), std::vector<std::string>{"T3"});
    EXPECT_EQ(storage.LoadString("tutorials_unreadable"), "{\"tutorials\": [{\"nam");
    EXPECT_TRUE(TutorialProgress::HasCompleted(storage, {"T3"}));
    // Every lesson named must be finished. T1 was recorded earlier, but that record went with the
    // unreadable text.
    EXPECT_FALSE(TutorialProgress::HasCompleted(storage, {"T3", "T1"}));
}

TEST(InteractiveGuide, ShowsAnEntryOnceThoughAskedToListenTwiceAndHeedsItsSwitchAndItsReset)
{
    Screen screen;
    AddGameViewServices(screen);
    auto& prefs = screen.Services().Get<App::IPlayerPrefs>();
    auto& guide = screen.Show<Gameplay::InteractiveGuide>("InteractiveGuide {}");

    // The game goes live, and the switch is stored as on again: two requests to listen.
    screen.Await(Core::GameControllerRunner::OnGameLoadCompleted.Raise());
    TutorialEvents::OnGuideEnabledSettingUpdated(true);

    // The event gives back a task that ends only when the note has been read, which is how the
    // guide holds up the action behind it.
    Task<> search = Gameplay::ButtonEvents::OnSearchActionPressed();
    screen.Advance(0.5);
    screen.Screenshot("guide_search");
    EXPECT_TRUE(guide.shown());
    EXPECT_FALSE(search.IsDone());
    // The default is the opposite of what is expected, here and in the checks below, so a key that
    // was never written fails the test instead of passing by its default.
    EXPECT_TRUE(prefs.GetBool("GuidePlayed_SearchAction", false));
    EXPECT_FALSE(prefs.GetBool("GuidesReset", true));

    // One Return reads the note: it has only the one way on.
    screen.Press(Qt::Key_Return);
    EXPECT_FALSE(guide.shown());
    screen.Await(std::move(search));
    // The entry is marked as played, so the same event now ends at once and shows nothing.
    EXPECT_TRUE(Gameplay::ButtonEvents::OnSearchActionPressed().IsDone());

    // The turn of the clock is told once the clock shows it, not when the rules move on, before it has turned; and a
    // phase shown without a turn, as the first one is, is not.
    EXPECT_TRUE(Gameplay::UIEvents::OnPhaseShown(TimePhase::Day).IsDone());
    EXPECT_TRUE(Turn::OnPhaseChanged.Raise(TimePhase::Dusk).IsDone());
    Task<> phase = Gameplay::UIEvents::OnPhaseShown(TimePhase::Dusk);
    screen.Advance(0.5);
    EXPECT_TRUE(guide.shown());
    EXPECT_FALSE(phase.IsDone());
    guide.OnGuideComplete();
    screen.Await(std::move(phase));

    // During a lesson it is silent, and it speaks again once the lesson is over.
    TutorialEvents::OnStarted("lesson");
    // Silence does not use the entry up: the same event, raised after the lesson, still shows its
    // note.
    EXPECT_TRUE(Gameplay::ButtonEvents::OnRestActionPressed().IsDone());
    TutorialEvents::OnCompleted("lesson", 1);
    Task<> rest = Gameplay::ButtonEvents::OnRestActionPressed();
    EXPECT_FALSE(rest.IsDone());
    guide.OnGuideComplete();

    // Switched off, it is silent at once; the reset in the settings makes every entry unread.
    TutorialEvents::OnGuideEnabledSettingUpdated(false);
    EXPECT_TRUE(Gameplay::ButtonEvents::OnSupplyActionPressed().IsDone());
    auto& reset = screen.Show<Gameplay::InteractiveGuideResetButtonController>(
        "InteractiveGuideResetButtonController { button: Button {} }");
    EXPECT_TRUE(reset.button()->IsInteractable());
    int notices = 0;
    const Subscription noticed =
        Gameplay::InteractiveGuideResetButtonController::GuideReset.Subscribe([&] { ++notices; });
    // One call writes the played entries back to false, notes that the guides are reset, disables
    // the button and tells its listeners once.
    reset.ResetGuides();
    EXPECT_FALSE(reset.button()->IsInteractable());
    EXPECT_FALSE(prefs.GetBool("GuidePlayed_SearchAction", true));
    EXPECT_TRUE(prefs.GetBool("GuidesReset", false));
    EXPECT_EQ(notices, 1);
    TutorialEvents::OnGuideEnabledSettingUpdated(true);
    // The guide had to be switched on again first; the reset alone makes entries unread but does
    // not make the guide speak.
    EXPECT_FALSE(Gameplay::ButtonEvents::OnSearchActionPressed().IsDone());
    guide.OnGuideComplete();
}

// The clip asks for a pause once, however many frames it is given. London is not among its cities
// and changes nothing, Lyon is and continues the lesson, and Paris, though listed, comes after the
// wait is over and must not continue it a second time.
TEST(LessonTracks, ACityPickMovesTheLessonOnOnceAndIsThenForgotten)
{
    GameTable table;
    table.Open();
    const GameContent& content = AddGameServices(table.Screen);
    LocationClip clip{{0, 1}, {"Paris", "Lyon"}, true};
    int pauses = 0;
    int continues = 0;
    const Subscription paused = TutorialEvents::PauseRequest.Subscribe([&] { ++pauses; });
    const Subscription continued = TutorialEvents::ContinueRequest.Subscribe([&] { ++continues; });

    const auto behaviour = Gameplay::MakeViewBehaviour(&clip, table.View(), content);
    behaviour->ProcessFrame(0);
    behaviour->ProcessFrame(0.1);
    EXPECT_EQ(pauses, 1);
    // The return type is spelled out because a lambda without one would return a copy of the
    // location rather than a reference to it.
    const auto& city = [&](const char* name) -> const Core::LocationData& {
        return content.Get<Core::LocationData>(name);
    };
    Gameplay::MapLocationSelectable::OnSelected.Raise(city("London"));
    EXPECT_EQ(continues, 0);
    Gameplay::MapLocationSelectable::OnSelected.Raise(city("Lyon"));
    Gameplay::MapLocationSelectable::OnSelected.Raise(city("Paris"));
    EXPECT_EQ(continues, 1);
}
}
}

namespace Crovask::Tests
{
namespace
{
using namespace Tutorials;

/// A lesson of one step that waits for a pass and lets a rest through meanwhile.
class LessonGate : public testing::Test
{
protected:
    // Brings the lesson to its wait before each test starts: the controller gets the lesson, the
    // request sets it running, and a tick of one second carries it to the note, where the director
    // halts.
    LessonGate()
    {
        lesson = ReadLesson(R"({"Group": "General", "Emblem": "compass", "Sections": [{"Name": "a", "Steps": [
            {"Say": "pass", "Await": {"Action": "PassAction", "Allow": ["RestAction"]}}]}]})",
                            "gate");
        controller.Enable(&lesson);
        TutorialEvents::RequestRun();
        director.Tick(1);
    }

    // Waits for the answer, so it suits only questions that are answered without further steps. A
    // question that the controller holds back has to be kept as a task instead.
    bool Queues(ActionPtr action) { return screen.Await(controller.CanQueueAction(std::move(action))); }

    Screen screen;
    TempFolder folder;
    App::LocalStorage storage{folder.Path()};
    TutorialDirector director;
    InputTrigger trigger;
    // Members are built in the order they are declared, so the storage, director and trigger
    // passed in here have to stand above the controller.
    TutorialController controller{storage, director, trigger, {}};
    TutorialAsset lesson;
};

TEST_F(LessonGate, LetsThroughTheAwaitedActionAndTheAllowedOnesOnly)
{
    ASSERT_FALSE(director.IsTutorialRunning());
    EXPECT_TRUE(Queues(std::make_shared<GameActions::RestAction>(0, 1)));
    // An allowed action passes without ending the wait; only the awaited one does that.
    EXPECT_TRUE(controller.WaitsForAction());
    EXPECT_FALSE(Queues(std::make_shared<GameActions::SupplyAction>(0, 1)));
    EXPECT_TRUE(Queues(std::make_shared<GameActions::PassAction>(0)));

    // Until the pass has run, what it asks on its way passes too; then the lesson goes on.
    EXPECT_TRUE(Queues(std::make_shared<GameActions::SupplyAction>(0, 1)));
    // Accepting the pass into the queue is not enough to go on. The controller is told here that
    // it has run, and that ends the wait.
    controller.ProcessAction(GameActions::PassAction(0));
    screen.Step();
    EXPECT_TRUE(director.IsTutorialRunning());
    EXPECT_FALSE(controller.WaitsForAction());
}

// While a note is still playing, an ordinary action is neither let through nor refused: its task
// stays open. Once the director pauses, it is judged like any other, and as the supply is neither
// awaited nor allowed the answer is false. The phase marker gets its yes at once, even while the
// lesson runs.
TEST_F(LessonGate, HoldsActionsWhileItTalksButNeverThePhaseMarker)
{
    director.TutorialResume();
    EXPECT_TRUE(screen.Await(controller.CanQueueAction(std::make_shared<GameActions::PhaseConcludedMarker>())));
    Task<bool> held = controller.CanQueueAction(std::make_shared<GameActions::SupplyAction>(0, 1));
    screen.Step();
    EXPECT_FALSE(held.IsDone());
    director.TutorialPause();
    EXPECT_FALSE(screen.Await(std::move(held)));
}

TEST(LessonFiles, ALessonThatWaitsForNoSuchActionIsRefusedByName)
{
    // Doubled braces come out of fmt as single ones; the lone pair after Await is where the
    // argument goes.
    const auto read = [](std::string_view await) {
        ReadLesson(fmt::format(R"({{"Group": "General", "Emblem": "compass", "Sections": [{{"Name": "a", "Steps": [
            {{"Say": "x", "Await": {}}}]}}]}})",
                               await),
                   "broken");
    };
    // Shows that the surrounding lesson is valid, so the refusals below can come only from the
    // action names: one misspelt in Action, the other unknown in Allow.
    EXPECT_NO_THROW(read(R"({"Action": "PassAction"})"));
    for (const char* await : {R"({"Action": "PassActon"})", R"({"Action": "PassAction", "Allow": ["Nothing"]})"})
    {
        try
        {
            read(await);
            // Reached only when the lesson was accepted, since a refusal leaves the block by its
            // exception.
            ADD_FAILURE() << await;
        }
        catch (const DataError& refusal)
        {
            EXPECT_THAT(refusal.what(), testing::HasSubstr("the lesson \"broken\"")) << refusal.what();
            EXPECT_THAT(refusal.what(), testing::HasSubstr("is no game action"));
        }
    }
}
}
}

namespace Crovask::Tests
{
namespace
{
using namespace Tutorials;

// ProcessFrame takes the time within the clip, not a step, so it may go backwards. After 1 of 4
// seconds the share is 0.2 + 0.4 * 1/4 = 0.3; at 9, past the end, it stays at 0.6. Shares are
// fractions of the track's maximum, hence the factor in each check.
TEST(LessonTracks, AnInfluenceClipMovesTheTrackAndLeavesItAtItsLastShare)
{
    GameTable table;
    table.Open();
    const GameContent& content = AddGameServices(table.Screen);
    Gameplay::InfluenceTrackerUI& track = *table.View().hud()->influenceTracker();
    const double length = track.maximum();
    InfluenceClip clip{{0, 4}, 0.2f, 0.6f};

    auto behaviour = Gameplay::MakeViewBehaviour(&clip, table.View(), content);
    behaviour->ProcessFrame(1);
    EXPECT_NEAR(track.value(), 0.3 * length, 1e-4);
    behaviour->ProcessFrame(9);
    EXPECT_NEAR(track.value(), 0.6 * length, 1e-4);
    behaviour->ProcessFrame(2);
    // Stopped halfway, the track jumps to where the clip would have left it.
    behaviour.reset();
    EXPECT_NEAR(track.value(), 0.6 * length, 1e-4);
}
}
}

namespace Crovask::Tests
{
namespace
{
using namespace Tutorials;

// The switch replaces the timeline in the middle of a tick. The director must then stand stopped
// at 0: what is left of the tick is not spent on the new lesson, and the first lesson's last note
// is never reached.
TEST(TutorialDirector, ASwitchSignalLeavesTheDirectorStoppedOnTheOtherLessonsTimeline)
{
    const TutorialAsset first = ReadLesson(R"({"Group": "General", "Emblem": "compass", "Sections": [{"Name": "a",
        "Steps": [{"Say": "hello"}, {"SwitchTo": "second"}, {"Say": "never"}]}]})",
                                           "first");
    const TutorialAsset second = ReadLesson(
        R"({"Group": "General", "Emblem": "compass", "Sections": [{"Name": "b", "Steps": [{"Say": "there"}]}]})",
        "second");
    TutorialDirector director;
    // The receiver finds a lesson's timeline by name through this function, which gives null for a
    // name it does not know.
    LoadTutorialSignalReceiver receiver(
        director, [&](const std::string& name) { return name == "second" ? second.MasterTimeline : nullptr; });
    director.SetPlayable(first.MasterTimeline);
    director.TutorialPlay();
    director.Tick(0.4);
    ASSERT_EQ(director.Timeline(), first.MasterTimeline.get());
    // Past the first note, which waits for nobody here, to the switch.
    director.TutorialResume();
    director.Tick(1);

    EXPECT_EQ(director.Timeline(), second.MasterTimeline.get());
    EXPECT_FALSE(director.IsStarted());
    EXPECT_EQ(director.Time(), 0);
    EXPECT_EQ(director.Sections().front().Name, "b");
}

// The refusal comes while the folder is read, not when a player reaches the switch. Only "first"
// is listed, so "nowhere" leads to no lesson, and the message names both ends.
TEST(LessonFiles, ASwitchToNoLessonIsRefusedByName)
{
    TempFolder folder;
    WriteFileSafely(folder.Path() / "order.json", R"({"Lessons": ["first"]})");
    WriteFileSafely(folder.Path() / "first.json",
                    R"({"Group": "General", "Emblem": "compass", "Sections": [{"Name": "a",
        "Steps": [{"SwitchTo": "nowhere"}]}]})");
    try
    {
        ReadLessons(folder.Path());
        ADD_FAILURE() << "read";
    }
    catch (const DataError& refusal)
    {
        EXPECT_THAT(refusal.what(), testing::HasSubstr("\"first\" switches to \"nowhere\""));
    }
}
}
}

namespace Crovask::Tests
{
namespace
{
using namespace Tutorials;

TEST(LessonGoOn, IsHeardWhenTakenAndNotWhileTheGameIsPaused)
{
    // SDL's dummy driver plays without a sound device. It is chosen through the environment, so
    // this has to be set before the audio is initialised.
    qputenv("SDL_AUDIODRIVER", "dummy");
    Screen screen;
    AddAppServices(screen.Services());
    Engine::Services& services = screen.Services();
    auto& audio = services.Make<UI::CvkAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>(),
                                                                        services.Get<App::AssetBundleService>(),
                                                                        services.Get<App::IPlayerPrefs>());
    audio.Initialize();
    screen.Await(audio.Ready());

    TempFolder folder;
    App::LocalStorage storage{folder.Path()};
    TutorialDirector director;
    InputTrigger trigger;
    TutorialController controller{storage, director, trigger, {}};
    controller.SetClickSoundGroup("click");
    const TutorialAsset lesson = ReadLesson(
        R"({"Group": "General", "Emblem": "compass", "Sections": [{"Name": "a", "Steps": [{"Say": "hello"}]}]})",
        "click");
    controller.Enable(&lesson);
    TutorialEvents::RequestRun();
    // Carries the lesson to its note, where it waits to be continued.
    director.Tick(0.3);
    ASSERT_FALSE(director.IsTutorialRunning());

    GameEvents::RequestPause.Raise(true);
    // The same input is sent twice. While the game is paused it is ignored, with no click; after
    // the pause it both plays the click and sets the lesson running.
    trigger.OnInputEventRecieved();
    EXPECT_FALSE(UI::IsSoundGroupPlaying("click"));
    GameEvents::RequestPause.Raise(false);
    trigger.OnInputEventRecieved();
    EXPECT_TRUE(UI::IsSoundGroupPlaying("click"));
    EXPECT_TRUE(director.IsTutorialRunning());
    // Done while the lesson still exists: it is declared after the controller that was given its
    // address, so it is destroyed first.
    controller.Disable();
}
}
}
