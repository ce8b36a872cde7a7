#include "server/relay/busy_bound.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Crovask::Server::Relay::Testing
{
namespace
{
using namespace std::chrono_literals;

/// A test's name from the words of its case.
std::string TestName(const char* words)
{
    std::string name;
    for (const char* letter = words; *letter != 0; ++letter)
        if (std::isalnum(static_cast<unsigned char>(*letter)) != 0)
            name += (name.empty() || letter[-1] == ' ') ? static_cast<char>(std::toupper(*letter)) : *letter;
    return name;
}

/// A window: its highest share, as far from the bound it met (or, `Fixed`, whatever the bound), how late its timer ran
/// at the 95th percentile, and how late near the bound, where it stood there for half of it or more.
struct Seen
{
    double Share;
    std::chrono::microseconds Late;
    std::optional<std::chrono::microseconds> LateNear;
    bool Fixed = false;
};

struct Case
{
    const char* What;
    double Least;
    double Most;
    std::vector<Seen> Windows;
    /// The bound after each window.
    std::vector<double> Bounds;

    friend void PrintTo(const Case& test, std::ostream* out) { *out << test.What; }
};

class BusyBounds : public testing::TestWithParam<Case>
{};

TEST_P(BusyBounds, MoveWithWhatTheThreadMeetsAtThem)
{
    const Case& test = GetParam();
    BusyBound bound(test.Least, test.Most, 25ms, 1500ms);
    ASSERT_EQ(test.Windows.size(), test.Bounds.size());
    EXPECT_DOUBLE_EQ(bound.Value(), test.Least);
    for (std::size_t index = 0; index < test.Windows.size(); ++index)
    {
        const Seen& seen = test.Windows[index];
        bound.Observe({.PeakShare = seen.Fixed ? seen.Share : bound.Value() + seen.Share,
                       .Late = seen.Late,
                       .LateNearBound = seen.LateNear});
        EXPECT_NEAR(bound.Value(), test.Bounds[index], 1e-9) << "after window " << index;
    }
}

constexpr std::optional<std::chrono::microseconds> Far = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    OfOneThread, BusyBounds,
    testing::Values(
        // A fast core that nothing else uses runs on time near the node's bound: a window spent there takes it a step
        // on, the next shows what the step let in, and so up to the most and no further.
        Case{"a core that keeps up near its bound raises it",
             0.80,
             0.95,
             {{0, 900us, 900us},
              {0, 2000us, 1000us},
              {0.01, 3000us, 600us},
              {-0.02, 1500us, 500us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us}},
             {0.82, 0.82, 0.84, 0.84, 0.86, 0.86, 0.88, 0.88, 0.90, 0.90, 0.92, 0.92, 0.94, 0.94, 0.95, 0.95, 0.95}},
        // On time, but short of the bound, says nothing of how the thread would run at it; nor does a moment there.
        Case{"an idle thread on time keeps the node's bound",
             0.80,
             0.95,
             {{0.30, 200us, Far, true}, {0.79, 200us, Far, true}, {0.01, 200us, Far}, {0.05, 200us, Far}},
             {0.80, 0.80, 0.80, 0.80}},
        // A core shared with another program is late near any share: the bound stays the node's.
        Case{"a shared core never raises it",
             0.80,
             0.95,
             {{0, 4000us, 4000us},
              {0, 7000us, 7000us},
              {0.05, 5000us, 5500us},
              {0, 2100us, 2100us},
              {0, 12000us, 12000us}},
             {0.80, 0.80, 0.80, 0.80, 0.80}},
        // Between on time and late, the bound holds: the thread is near what its core carries. Late, it falls.
        Case{"a thread late at a raised bound lowers it to the node's, and no lower",
             0.80,
             0.95,
             {{0, 1000us, 1000us},
              {0, 1000us, 1000us},
              {0, 1000us, 1000us},
              {0, 4500us, 4500us},
              {0, 9000us, 900us},
              {0, 6001us, 6001us},
              {0, 7000us, 1000us},
              {0, 50000us, 50000us}},
             {0.82, 0.82, 0.84, 0.84, 0.82, 0.80, 0.80, 0.80}},
        // A bound raised while the thread was full does not wait there for a crowd to come back to another machine.
        Case{"a thread well below a raised bound lets it down again",
             0.80,
             0.95,
             {{0, 1000us, 1000us},
              {0, 1000us, 1000us},
              {0, 1000us, 1000us},
              {0.50, 500us, Far, true},
              {0.77, 500us, Far, true},
              {0.50, 500us, Far, true},
              {0.50, 500us, Far, true},
              {0.50, 500us, Far, true},
              {0.50, 500us, Far, true}},
             {0.82, 0.82, 0.84, 0.83, 0.83, 0.82, 0.81, 0.80, 0.80}},
        // A node that sets its bound at or past the most keeps it where it set it.
        Case{"a bound set past the most stays where it was set",
             1.0,
             0.95,
             {{0, 100us, 100us}, {0, 9000us, 9000us}},
             {1.0, 1.0}}),
    [](const testing::TestParamInfo<Case>& info) { return TestName(info.param.What); });
/// Runs of a thread's timer, each so long after the one before as it comes late, and a window of a second and a half.
struct Runs
{
    int Count;
    double Share;
    std::chrono::microseconds Late;
};

struct Window
{
    const char* What;
    double Least;
    std::vector<Runs> Runs;
    /// The bound once the window has passed.
    double Bound;

    friend void PrintTo(const Window& test, std::ostream* out) { *out << test.What; }
};

class BusyBoundWindows : public testing::TestWithParam<Window>
{};

TEST_P(BusyBoundWindows, AreReadFromEveryRunThatFellDueInThem)
{
    const Window& test = GetParam();
    BusyBound bound(test.Least, 0.95, 25ms, 1500ms);
    BusyBound::Clock::time_point now{};
    for (const Runs& runs : test.Runs)
        for (int run = 0; run < runs.Count; ++run)
        {
            now += 25ms + runs.Late;
            bound.Ran(now, runs.Share, runs.Late);
        }
    EXPECT_NEAR(bound.Value(), test.Bound, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    OfOneThread, BusyBoundWindows,
    testing::Values(
        Window{"runs on time near the bound raise it", 0.80, {{61, 0.80, 500us}}, 0.82},
        // Had the stall counted once, it would have been the top 2% of the window, and the thread on time.
        Window{"one long stall counts as every run it kept waiting",
               0.80,
               {{20, 0.80, 500us}, {1, 0.80, 300000us}, {28, 0.80, 500us}},
               0.80},
        Window{"a thread that never idles is full whatever its timer says", 0.80, {{61, 1.0, 200us}}, 0.80},
        Window{"a moment near the bound is not the window", 0.80, {{20, 0.80, 200us}, {41, 0.50, 200us}}, 0.80},
        // Were near as wide for a bound of 2% as for one of 80%, a thread at rest would stand near it.
        Window{"near is nearer for a small bound", 0.02, {{61, 0.0, 200us}}, 0.02}),
    [](const testing::TestParamInfo<Window>& info) { return TestName(info.param.What); });
}
}
