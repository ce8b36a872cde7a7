/*
 * Drives a StateAnimator written in QML through a test screen whose clock moves only when told to,
 * and checks property values, cues and the tasks that wait for them. One card with five states
 * serves most tests; they enter its states by parameter, by trigger or through the next state and
 * then step the screen. Cues are collected by a subscription in the fixture, so their order can be
 * compared as a list. Keyframe sampling is tested by itself, without a screen.
 */
#include "engine/animation/animator.h"
#include "engine/animation/keyframes.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"

namespace Crovask::Engine
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// Front and Back have a when clause and are chosen by the Flipped parameter; the others are
// reached by a trigger or by next. The cues of Slide are listed out of time order on purpose of
// the checks below, and End has no time of its own, which places it at the end of the timeline.
constexpr const char* Card = R"(
    Rectangle {
        id: card
        property int visits
        StateAnimator {
            initial: "Front"
            AnimatorState { name: "Front"; when: ({Flipped: false}); duration: 0.2
                Track { target: card; property: "rotation"; to: 0 } }
            AnimatorState { name: "Back"; when: ({Flipped: true}); duration: 0.2
                Track { target: card; property: "rotation"; to: 180 } }
            AnimatorState { name: "Slide"; duration: 1
                Track { target: card; property: "x"; keys: [[0, 0], [0.5, 100], [1, 50]] }
                Track { target: card; property: "color"; from: "black"; to: "red"; end: 0.5 }
                Clip { start: 0.3; duration: 0.1; onEntered: card.visits++ }
                Cue { name: "End" }
                Cue { name: "Begin"; at: 0 }
                Cue { name: "Middle"; at: 0.5 } }
            AnimatorState { name: "Wink"; from: ["Back"]; next: "Pulse"; duration: 0.1 }
            AnimatorState { name: "Pulse"; loop: true; duration: 1; Cue { name: "Beat"; at: 0.5 } }
        }
    })";

// The order of the members matters. The references are found through the screen, so it must come
// first, and the subscription comes last so that it is released before the list it fills.
class Animation : public testing::Test
{
protected:
    Tests::Screen screen;
    QQuickItem& card = screen.Show(Card);
    Animator& animator = screen.Find<Animator>();
    QStringList cues;
    Subscription listening = animator.CueReached.Subscribe([this](const QString& cue) { cues << cue; });
};

TEST(Keyframes, BlendNumbersStepTheRestAndHoldAtBothEnds)
{
    // Two keys share time 2, which makes a jump: values climb towards 20 and then continue from
    // 50. At exactly 2 the later key wins, and at 3, halfway from 50 to 0, the result is 25.
    const Keyframe numbers[] = {{1, 10.0}, {2, 20.0}, {2, 50.0}, {4, 0.0}};
    for (const auto& [time, value] : {std::pair{0.0, 10.0}, {1.5, 15}, {2, 50}, {3, 25}, {9, 0}})
        EXPECT_DOUBLE_EQ(Sample(numbers, time).toDouble(), value) << time;
    // The easing bends the progress between two keys and not the values themselves: halfway gives
    // 0.5 squared, or 0.25, and 10 + 0.25 * 10 is 12.5.
    EXPECT_DOUBLE_EQ(Sample(numbers, 1.5, QEasingCurve::InQuad).toDouble(), 12.5);

    const Keyframe flags[] = {{0, false}, {1, true}};
    // Booleans cannot be blended, so the earlier key holds right up to the time of the next one.
    EXPECT_FALSE(Sample(flags, 0.99).toBool());
    EXPECT_TRUE(Sample(flags, 1).toBool());
}

TEST_F(Animation, CuesComeAfterTheTriggerAndSurviveALongFrameInOrder)
{
    const Task<> slide = animator.Trigger("Slide");
    // The first frame is applied at once, as the colour shows, but even the cue at time 0 waits
    // for the next step. A caller can thus still subscribe or wait after triggering.
    EXPECT_THAT(cues, IsEmpty());
    EXPECT_EQ(card.property("color").value<QColor>(), QColor(Qt::black));

    // A single frame of five seconds jumps over the whole one-second timeline. Nothing on the way
    // may be lost: the cues come in time order, and the clip from 0.3 to 0.4 is still entered
    // once.
    screen.StepBy(Seconds(5));
    EXPECT_THAT(cues, ElementsAre("Begin", "Middle", "End"));
    EXPECT_EQ(card.property("visits"), 1);
    EXPECT_EQ(card.x(), 50);
    screen.Step();
    EXPECT_TRUE(slide.IsDone());
}

TEST_F(Animation, ScrubbingShowsTheFrameAndPassesNoCue)
{
    animator.SetTrigger("Slide");
    animator.SetTime(0.75);
    // Halfway between the keys (0.5, 100) and (1, 50). Time and fraction coincide because Slide
    // lasts one second.
    EXPECT_EQ(card.x(), 75);
    animator.SetTime(0.25);
    // The colour track ends at 0.5, so 0.25 is the middle of its way from black to red.
    EXPECT_NEAR(card.property("color").value<QColor>().redF(), 0.5, 0.01);

    // Playback goes on from 0.25. Middle is reached for the first time in play, although scrubbing
    // had already gone past it, and Begin lies behind and is not made up for.
    screen.Await(animator.WaitForCue("Middle"));
    EXPECT_THAT(cues, ElementsAre("Middle"));
}

TEST_F(Animation, NoWaitHangs)
{
    // Switching the card off comes last because nothing switches it on again for a later round.
    const std::function<void()> interruptions[] = {
        [&] { animator.Stop(); },
        [&] { animator.SetTrigger("Pulse"); },
        [&] { SetActive(&card, false); },
    };
    for (const auto& interrupt : interruptions)
    {
        // Both kinds of wait are started before each interruption: one for the end of the state
        // and one for a cue that will now not be reached. Either would run into the two-second
        // limit if it were left hanging.
        Task<> played = animator.PlayAsync("Slide");
        Task<> cued = animator.WaitForCue("End");
        screen.Step(3);
        interrupt();
        screen.Await(std::move(played), Seconds(2));
        screen.Await(std::move(cued), Seconds(2));
    }

    Task<> orphaned = animator.PlayAsync("Slide");
    // A cue that no state has could never arrive, so waiting for it throws instead of starting a
    // wait without end.
    EXPECT_THROW(animator.WaitForCue("Encore").Forget(), std::exception);
    Destroy(&card);
    // Interrupted waits finish normally, but when the animator itself is destroyed the wait ends
    // as cancelled, and its caller does not carry on with objects that are gone.
    EXPECT_THROW(screen.Await(std::move(orphaned)), TaskCancelled);
}

TEST_F(Animation, ParametersChooseTheStateAndATurnaboutDoesNotJump)
{
    animator.SetBool("Flipped", true);
    screen.Advance(0.1);
    const double partWay = card.rotation();
    // The turn takes 0.2 seconds, so the card is caught in the middle. The bound is loose, as the
    // exact angle depends on frames and easing.
    EXPECT_GT(partWay, 45);

    animator.SetBool("Flipped", false);
    screen.Step(2);
    // Two frames after turning back, the angle must still be near where it was. Restarting from
    // 180 or snapping to 0 would miss the range by far.
    EXPECT_NEAR(card.rotation(), partWay, 20);
    screen.Await(animator.Settle());
    EXPECT_EQ(animator.CurrentState(), "Front");
    EXPECT_EQ(card.rotation(), 0);
}

TEST_F(Animation, ATriggerHeedsItsSourcesAndLeadsOnToTheNextState)
{
    // Wink lists Back as its one source, so the trigger has no effect while the card is in Front.
    animator.SetTrigger("Wink");
    EXPECT_EQ(animator.CurrentState(), "Front");

    animator.SetInteger("Flipped", 2);
    animator.SnapTo("Back");
    EXPECT_EQ(card.rotation(), 180);
    screen.Await(animator.Trigger("Wink"));
    EXPECT_EQ(animator.CurrentState(), "Pulse");
    // One frame of three seconds spans three rounds of the looping Pulse, and its cue has to be
    // reported once for each round.
    screen.StepBy(Seconds(3));
    EXPECT_THAT(cues, ElementsAre("Beat", "Beat", "Beat"));
}

TEST_F(Animation, AFaultyTimelineIsReportedWhenItLoads)
{
    // Each fragment has one fault, paired with a part of the message that it must cause. The fault
    // is reported in the log, and Show itself does not throw.
    const std::pair<const char*, const char*> cases[] = {
        {"duration: 1; Cue { name: 'Late'; at: 2 }", "lies after the end"},
        {"Track { target: host; property: 'opactiy'; to: 1 }", "its target lacks"},
        {"Track { target: host; property: 'x'; keys: [[1, 0], [0, 1]] }", "out of order"},
        {"Track { target: host; property: 'x' }", "is missing"},
        {"next: 'Nowhere'", "no timeline named"},
    };
    for (const auto& [state, complaint] : cases)
    {
        // A fresh capture for each case keeps the complaint of one fragment from passing for that
        // of the next.
        Tests::LogCapture log;
        screen.Show(QString("StateAnimator { id: host; AnimatorState { %1 } }").arg(state));
        EXPECT_TRUE(log.Contains(complaint)) << state;
    }
}

TEST_F(Animation, QmlsOwnAnimationsRunOnTheSameClock)
{
    const QQuickItem& item = screen.Show("Item { NumberAnimation on x { to: 600; duration: 10000 } Timer { "
                                         "running: true; interval: 6000; onTriggered: parent.y = 1 } }");
    // Half of the ten seconds gives half of 600, while the timer at 6 seconds has not fired. The
    // next 1.1 seconds carry the clock just past it.
    screen.Advance(5);
    EXPECT_NEAR(item.x(), 300, 5);
    EXPECT_EQ(item.y(), 0);
    screen.Advance(1.1);
    EXPECT_EQ(item.y(), 1);
}
}
}
