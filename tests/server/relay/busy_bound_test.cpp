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
    BusyBound bound(test.Least, test.Most);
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
        // A fast core that nothing else uses runs on time near the node's bound: each window spent there takes it a
        // step on, up to the most and no further.
        Case{"a core that keeps up near its bound raises it",
             0.80,
             0.95,
             {{0, 900us, 900us},
              {0, 2000us, 2000us},
              {0.01, 3000us, 1200us},
              {-0.02, 1500us, 1500us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us},
              {0, 800us, 800us}},
             {0.82, 0.84, 0.86, 0.88, 0.90, 0.92, 0.94, 0.95, 0.95}},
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
             {0.82, 0.84, 0.86, 0.86, 0.84, 0.82, 0.80, 0.80}},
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
             {0.82, 0.84, 0.86, 0.85, 0.85, 0.84, 0.83, 0.82, 0.81}},
        // A node that sets its bound at or past the most keeps it where it set it.
        Case{"a bound set past the most stays where it was set",
             1.0,
             0.95,
             {{0, 100us, 100us}, {0, 9000us, 9000us}},
             {1.0, 1.0}}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char* letter = info.param.What; *letter != 0; ++letter)
            if (std::isalnum(static_cast<unsigned char>(*letter)) != 0)
                name += (name.empty() || letter[-1] == ' ') ? static_cast<char>(std::toupper(*letter)) : *letter;
        return name;
    });
}
}
