/*
 * Checks how events behave when subscribers come and go, also in the middle of a raise, and that
 * unheard log lines cost no formatting. A Subscription ties a handler to an event and ends it on
 * Reset, while Subscriptions holds several and ends them on Clear. Either side may be destroyed
 * first. TaskEvent does the same for handlers that return tasks, and its raise is done when the
 * tasks of its subscribers are.
 */
#include "runtime/completion_source.h"
#include "runtime/event.h"
#include "support/log_capture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace
{
struct Costly
{
    int* TimesFormatted;
};
}

template <>
struct fmt::formatter<Costly> : fmt::formatter<int>
{
    auto format(const Costly& costly, format_context& context) const
    {
        // Prints the count after raising it, so the text itself tells how often formatting has
        // happened.
        return formatter<int>::format(++*costly.TimesFormatted, context);
    }
};

namespace Crovask::Tests
{
TEST(Events, ARaiseSkipsThoseWhoJoinOrLeaveDuringIt)
{
    Event<int> event;
    std::string heard;
    // Declared ahead of the handlers because the first one captures both by reference and changes
    // them while the event is being raised.
    Subscription leaver;
    Subscription joiner;
    const Subscription first = event.Subscribe([&](int number) {
        heard += fmt::format("first{} ", number);
        leaver.Reset();
        if (!joiner)
            joiner = event.Subscribe([&](int) { heard += "joiner "; });
    });
    leaver = event.Subscribe([&](int) { heard += "leaver "; });
    const Subscription last = event.Subscribe([&](int) { heard += "last "; });

    event.Raise(1);
    event.Raise(2);
    // In the first raise, leaver is dropped before its turn and joiner is added too late to be
    // heard. In the second, joiner comes after last, as handlers are called in the order they
    // subscribed.
    EXPECT_EQ(heard, "first1 last first2 last joiner ");
}

TEST(Events, EitherEndMayGoFirst)
{
    auto event = std::make_unique<Event<>>();
    Subscriptions bag;
    bag += event->Subscribe([] {});
    bag.Clear();
    EXPECT_FALSE(event->HasSubscribers());

    // The handler destroys the event while its own raise is still running, and the bag then clears
    // a subscription whose event is gone.
    bag += event->Subscribe([&] { event.reset(); });
    event->Raise();
    bag.Clear();
}

TEST(Events, AnEventEveryoneLeftIsHeardOnlyByNewcomers)
{
    Event<> event;
    int oldTimes = 0;
    int newTimes = 0;
    Subscriptions bag;
    bag += event.Subscribe([&] { ++oldTimes; });
    Subscription leavesWhileHeard;
    leavesWhileHeard = event.Subscribe([&] {
        ++oldTimes;
        leavesWhileHeard.Reset();
    });
    bag.Clear();
    event.Raise();
    // The bag's handler was cleared before the raise, so the single count comes from the one that
    // leaves while it is heard.
    EXPECT_EQ(oldTimes, 1);
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise();

    const Subscription newcomer = event.Subscribe([&] { ++newTimes; });
    EXPECT_TRUE(event.HasSubscribers());
    event.Raise();
    EXPECT_EQ(oldTimes, 1);
    EXPECT_EQ(newTimes, 1);
}

TEST(Events, ATaskEventWaitsOnlyForItsLastSubscriber)
{
    Scheduler scheduler;
    TaskEvent<> event;
    EXPECT_TRUE(event.Raise().IsDone());

    const CompletionSource<> never;
    CompletionSource<> last;
    // This task never finishes, so the raise can only become done if it does not wait for the
    // earlier subscriber.
    const Subscription a = event.Subscribe([&] { return never.Wait(); });
    const Subscription b = event.Subscribe([&] { return last.Wait(); });
    const Task<> raised = event.Raise();
    EXPECT_FALSE(raised.IsDone());
    last.Complete();
    scheduler.Step();
    EXPECT_TRUE(raised.IsDone());
}

TEST(Log, ALineNobodyListensToIsNotFormatted)
{
    int timesFormatted = 0;
    const LogCapture log(Log::Level::Warning);
    Log::Info("{}", Costly{&timesFormatted});
    Log::Warning("Warned: {}", Costly{&timesFormatted});
    // Had the Info line been formatted, the count would read 2 here.
    EXPECT_THAT(log.Lines, testing::ElementsAre("Warned: 1"));
}
}
