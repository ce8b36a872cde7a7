/*
 * Runs small coroutines on a scheduler that the tests step by hand, and checks when they start,
 * wake, fail and unwind. The helpers stack: ValueAfter waits some frames, FailAfter throws after
 * such a wait, and Tell wraps another task and writes its waking and its end into a shared story.
 * Comparing the story as an ordered list checks the order of resumption and unwinding as well as
 * the outcome.
 */
#include "runtime/completion_source.h"
#include "runtime/error.h"
#include "runtime/scope_exit.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using Story = std::vector<std::string>;

Task<int> ValueAfter(int frames, int value)
{
    // With zero frames the body never waits, so the task is already finished when the caller gets
    // it.
    for (int frame = 0; frame < frames; ++frame)
        co_await NextFrame();
    co_return value;
}

Task<> FailAfter(int frames)
{
    co_await ValueAfter(frames, 0);
    Fail("the lamp went out");
}

/// Tells of its waking and of its end, however it ends.
template <class T>
Task<> Tell(Story& story, std::string name, Task<T> awaited)
{
    // Made before the wait, so it also runs when the wait throws or the frame is destroyed; a
    // cancelled task thus tells its end without a waking. The story is held by reference and must
    // outlive the task.
    const ScopeExit end([&] { story.push_back(name + " ends"); });
    co_await awaited;
    story.push_back(name + " wakes");
}

class Tasks : public testing::Test
{
protected:
    // Declared before the scheduler and so destroyed after it: an end told during the scheduler's
    // teardown still has a story to go to.
    Story story;
    Scheduler scheduler;
};

TEST_F(Tasks, StartAtOnceAndYieldOnlyForARealWait)
{
    const auto sum = [](int frames) -> Task<int> {
        int total = co_await Task<int>::FromResult(1);
        for (int step = 0; step < 100'000; ++step)
            total += co_await ValueAfter(0, 1);
        co_return total + co_await ValueAfter(frames, 1);
    };
    // 1 + 100,000 + 1, with no step of the scheduler.
    EXPECT_EQ(sum(0).Result(), 100'002);

    Task<int> slow = sum(3);
    EXPECT_THROW(slow.Result(), std::logic_error);
    EXPECT_EQ(scheduler.RunToEnd(std::move(slow)), 100'002);
    // The three frames are those of the last ValueAfter; the finished awaits before it cost none.
    EXPECT_EQ(scheduler.Frame(), 3u);
}

TEST_F(Tasks, AFailureReachesTheAwaiterOrElseTheLog)
{
    const LogCapture log;
    EXPECT_THROW(scheduler.RunToEnd(Tell(story, "a", FailAfter(1))), std::runtime_error);
    EXPECT_THAT(log.Errors, ElementsAre());

    // This one has failed before Forget and is logged at once; the next fails in the coming step,
    // hence one error and then two.
    FailAfter(0).Forget();
    FailAfter(1).Forget();
    EXPECT_EQ(log.Errors.size(), 1u);
    scheduler.Step();
    EXPECT_THAT(log.Errors,
                testing::AllOf(testing::SizeIs(2), testing::Each("Failed async method: the lamp went out")));
}

TEST_F(Tasks, DelaysFollowTheSchedulersClock)
{
    const Task<> delay = Delay(Seconds(1));
    scheduler.Step(Seconds(0.75));
    scheduler.Step(Seconds(0));
    EXPECT_FALSE(delay.IsDone());
    scheduler.Step(Seconds(0.25));
    EXPECT_TRUE(delay.IsDone());
}

TEST_F(Tasks, ACompletionQueuesItsWaitersAndTheFirstOutcomeStands)
{
    CompletionSource<int> source;
    Tell(story, "a", source.Wait()).Forget();
    Tell(story, "b", source.Wait()).Forget();

    EXPECT_TRUE(source.Complete(7));
    EXPECT_FALSE(source.Complete(8));
    EXPECT_FALSE(source.Cancel());
    EXPECT_THAT(story, ElementsAre());

    scheduler.Step();
    EXPECT_THAT(story, ElementsAre("a wakes", "a ends", "b wakes", "b ends"));
    EXPECT_EQ(source.Wait().Result(), 7);
}

TEST_F(Tasks, CancellingUnwindsFromTheInsideAndSparesOtherScopes)
{
    TaskScope scope;
    CompletionSource<> answered;
    Tell(story, "outside", ValueAfter(1, 0)).Forget();
    scope.Run([&] {
        Tell(story, "outer", Tell(story, "inner", ValueAfter(5, 0))).Forget();
        Tell(story, "queued", answered.Wait()).Forget();
    });
    // The waiter is now queued to resume, yet the cancel below still unwinds it before it wakes.
    answered.Complete();

    scope.Cancel();
    EXPECT_THAT(story, ElementsAre("inner ends", "outer ends", "queued ends"));

    story.clear();
    scope.Run([&] { Tell(story, "later", ValueAfter(1, 0)).Forget(); });
    scheduler.Step();
    EXPECT_THAT(story, ElementsAre("outside wakes", "outside ends", "later wakes", "later ends"));
}

TEST_F(Tasks, ATaskStartedAfterAWaitStillBelongsToTheScope)
{
    const auto spawnLater = [](Story& told) -> Task<> {
        co_await NextFrame();
        Tell(told, "child", ValueAfter(5, 0)).Forget();
    };
    {
        TaskScope scope;
        scope.Run([&] { spawnLater(story).Forget(); });
        // The child starts during this step, outside Run, and must inherit the scope from its
        // parent.
        scheduler.Step();
    }
    EXPECT_THAT(story, ElementsAre("child ends"));
}

TEST_F(Tasks, WaitingForAnotherScopesTaskCanBeCancelledAlone)
{
    TaskScope scope;
    Task<> foreign = Tell(story, "foreign", ValueAfter(1, 0));
    Task<int> finishing = ValueAfter(1, 0);
    scope.Run([&] { Tell(story, "waiter", std::move(foreign)).Forget(); });
    scope.Cancel();
    scope.Run([&] { Tell(story, "patient", std::move(finishing)).Forget(); });
    scheduler.Step();
    EXPECT_THAT(story, ElementsAre("waiter ends", "foreign wakes", "foreign ends", "patient wakes", "patient ends"));
}

TEST_F(Tasks, ATaskThatDestroysItsOwnScopeUnwindsAtItsNextWait)
{
    auto scope = std::make_unique<TaskScope>();
    const auto quit = [](std::unique_ptr<TaskScope>& owner, Story& told) -> Task<> {
        co_await NextFrame();
        // The running body goes on past the loss of its scope; Tell still starts, and is unwound
        // at its wait.
        owner.reset();
        co_await Tell(told, "last", ValueAfter(1, 0));
    };
    scope->Run([&] { quit(scope, story).Forget(); });
    scheduler.Step();
    EXPECT_THAT(story, ElementsAre("last ends"));
}
}
}
