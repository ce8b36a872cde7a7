/*
 * Checks the life of components made from QML: when their hooks run, in what order they are taken
 * down, and what becomes of tasks and errors on the way. Probe components write each hook into a
 * diary that is shared through the services of the screen; a test takes the diary, changes
 * something, steps the screen and compares the new entries. Creation and the active flags take
 * effect at once, while start, updates and destruction belong to a frame. Services and their order
 * of destruction are tested at the end without a screen.
 */
#include "engine/objects/component.h"
#include "runtime/completion_source.h"
#include "runtime/scope_exit.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"

namespace Crovask::Engine
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using Diary = std::vector<std::string>;

/// Writes each of its hooks into the diary, and keeps a task waiting for ever.
class Probe : public Component
{
    void Note(const char* what) { _diary->push_back(fmt::format("{} {}", objectName(), what)); }

    Task<> WaitForEver()
    {
        // The wait below is never fulfilled, so this entry can be written only when the coroutine
        // is torn down. It has to be declared before the wait in order to be alive at that point.
        const ScopeExit unwound([this] { Note("unwound"); });
        co_await CompletionSource<>().Wait();
    }

    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void Update(double) override { Note("update"); }
    void LateUpdate(double) override { Note("late"); }
    void Start() override
    {
        Note("start");
        // Nobody keeps the task, so ending it when the probe is destroyed is left to the
        // component, which is what the "unwound" entries prove.
        WaitForEver().Forget();
    }

    // Comes from the services, so a diary must have been made there before the first hook writes
    // to it.
    Injected<Diary> _diary;
};

class Objects : public testing::Test
{
protected:
    // The type has to be registered before any source that mentions Probe is instantiated. Once
    // for the suite is enough.
    static void SetUpTestSuite() { qmlRegisterType<Probe>("Crovask.Engine", 1, 0, "Probe"); }

    QQuickItem& Make(const char* source) { return Instantiate(source, &screen.Stage().Root()); }
    // Empties the diary as it reads it, so each comparison sees just what has happened since the
    // last one.
    Diary Take() { return std::exchange(diary, {}); }

    Tests::Screen screen;
    Diary& diary = screen.Services().Make<Diary>();
};

TEST_F(Objects, HooksFollowTheActiveFlagsOfAllParents)
{
    QQuickItem& panel = Make("Item { Probe { objectName: 'a'; Probe { objectName: 'b'; active: false } } }");
    // Both are created, but b is inactive itself and is not enabled with its parent.
    EXPECT_THAT(Take(), ElementsAre("a created", "b created", "a enabled"));
    screen.Step();
    EXPECT_THAT(Take(), ElementsAre("a start", "a update", "a late"));

    SetActive(&panel, false);
    // The flag of b changes while the panel is off, so no hook runs yet; it takes effect when the
    // panel returns.
    screen.Find<Component>("b").SetActive(true);
    screen.Step();
    EXPECT_THAT(Take(), ElementsAre("a disabled"));

    SetActive(&panel, true);
    screen.Step();
    // a has started before and is not started again, whereas b starts for the first time. Updates
    // of both come before the first late update.
    EXPECT_THAT(Take(), ElementsAre("b enabled", "a enabled", "b start", "a update", "b update", "a late", "b late"));
}

TEST_F(Objects, DestructionUnwindsEveryTaskBeforeAnyHookAndFreesLast)
{
    const QPointer<QQuickItem> outer = &Make("Probe { objectName: 'a'; Probe { objectName: 'b' } }");
    screen.Step();
    Destroy(outer);
    // b is marked twice, through its parent and by itself, yet each of its hooks must appear once
    // in the list below.
    Destroy(&screen.Find("b"));
    // Destroy only marks the object. It lives on until the next step, so code that still holds it
    // in this frame keeps a valid pointer.
    ASSERT_TRUE(outer);
    Take();

    screen.Step();
    // The marked objects still get their last updates. Then the steps go through both probes one
    // kind at a time, so no hook runs while a task of either probe is still alive.
    EXPECT_THAT(Take(), ElementsAre("a update", "b update", "a late", "b late", "a unwound", "b unwound", "a disabled",
                                    "b disabled", "a destroyed", "b destroyed"));
    EXPECT_FALSE(outer);
}

TEST_F(Objects, ARepeatersItemsLiveAndDieLikeAnyOther)
{
    Make("Item { Repeater { id: rows; model: 0; Item { Probe { objectName: 'row' } } } }");
    screen.Find("rows").setProperty("model", 1);
    EXPECT_THAT(Take(), ElementsAre("row created", "row enabled"));
    screen.Step();
    Take();

    screen.Find("rows").setProperty("model", 0);
    screen.Step();
    // No update appears among these entries: a row that its model has dropped takes no further
    // part in the frame.
    EXPECT_THAT(Take(), ElementsAre("row unwound", "row disabled", "row destroyed"));
}

TEST_F(Objects, ARoutineEndsWithTheEnablingThatStartedIt)
{
    auto& object = screen.Show<Component>("SceneObject {}");
    int polls = 0;
    // The condition can never become true, as polls only grows, so just the disabling can end this
    // wait.
    object.RunWhileEnabled([&] { return WaitUntil([&] { return ++polls < 0; }); });
    screen.Step(2);
    object.SetActive(false);
    object.SetActive(true);
    screen.Step(2);
    // One poll at the start and one for each of the first two steps. A routine that survived or
    // was started again by the second enabling would have raised the count further.
    EXPECT_EQ(polls, 3);
}

TEST_F(Objects, APrefabThatCannotBeMadeThrowsAndLeavesNothing)
{
    // The faults differ in kind: a type that does not exist, a required property left unset, and a
    // root object that is not an item. The first two have a valid Probe in front of the fault.
    const std::pair<const char*, const char*> cases[] = {
        {"Item { Probe {} Nonsense {} }", "Nonsense is not a type"},
        {"Item { Probe {} PanZoomCamera {} }", "Required property board"},
        {"QtObject {}", "is no QQuickItem"},
    };
    for (const auto& [source, reason] : cases)
        EXPECT_THAT([&] { Make(source); }, ThrowsMessage<std::exception>(HasSubstr(reason)));
    EXPECT_THROW(screen.Load("NoSuchScene"), std::exception);
    // Neither an item nor a diary entry may remain, so the probe that preceded the fault must not
    // have run its hooks.
    EXPECT_THAT(screen.Stage().Root().childItems(), IsEmpty());
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Objects, AFailureInAHookOrInACallFromQmlIsLoggedAndTheFrameGoesOn)
{
    Tests::LogCapture log;
    screen.Show("Selectable { width: 50; height: 50; StateAnimator { id: flip } onClicked: flip.SetTrigger('Spin') }");
    screen.Click(QPointF(10, 10));
    EXPECT_TRUE(log.Contains("flip has no trigger \"Spin\""));

    // From here on the probe cannot find a diary and its hooks fail. The reference in the fixture
    // is no longer valid either, so the rest of the test reads the log alone.
    screen.Services().Clear();
    Destroy(&screen.Show("Probe {}"));
    screen.Step();
    EXPECT_TRUE(log.Contains("No service is bound as std::vector"));
}

TEST_F(Objects, AHurryRunsManySchedulerFramesInOneWithoutTimePassing)
{
    int polls = 0;
    const Task<> hurry = screen.Stage().HurryWhile([&] { return ++polls < 200; });
    const Seconds before = Scheduler::Current().Now();
    screen.RunUntil([&] { return hurry.IsDone(); });
    // The 200 polls would take as many frames at the normal pace. Less than half of that time may
    // have passed on the clock.
    EXPECT_LT(Scheduler::Current().Now() - before, 100 * Scheduler::DefaultFrameTime);

    // The hurry must end with its condition: one step is one scheduler frame again.
    const std::uint64_t frame = Scheduler::Current().Frame();
    screen.Step();
    EXPECT_EQ(Scheduler::Current().Frame(), frame + 1);
}

TEST(Services, GoInReverseOrderAndMayUseEarlierOnesToTheEnd)
{
    struct Farewell
    {
        // Runs while the services are being destroyed and still asks them for the int. That works
        // because the int was made earlier and so goes later.
        ~Farewell() { *Seen = Owner->Get<int>(); }
        Services* Owner;
        int* Seen;
    };
    int seen = 0;
    {
        Services services;
        services.Make<int>(7);
        services.Make<Farewell>(&services, &seen);
    }
    EXPECT_EQ(seen, 7);
}
}
}
