/*
 * Checks the rules of challenges on plain values, without a server: when processing may start,
 * which ranks to ask for, and how time left and progress are counted.
 */
#include "liveops/challenges/challenge_rules.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace LiveOps;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(ChallengeGate, WaitsForTheStatisticsAndTheRanksInEitherOrder)
{
    int processed = 0;
    ChallengeGate gate([&] { ++processed; });
    gate.RanksLoaded();
    // A second load of the ranks must not stand in for the statistics.
    gate.RanksLoaded();
    EXPECT_EQ(processed, 0) << "the ranks alone would grant what the statistics have not been read for";
    gate.StatisticsLoaded();
    EXPECT_EQ(processed, 1);

    // Reset forgets both loads, so each has to come again.
    gate.Reset();
    gate.StatisticsLoaded();
    EXPECT_EQ(processed, 1);
    gate.RanksLoaded();
    EXPECT_EQ(processed, 2);
}

TEST(RankGrants, AsksForEachEarnedRankOnceUntilTheAskingIsAnswered)
{
    RankGrants grants;
    const auto owns = [](const std::string& id) { return id == "owned"; };
    const std::vector<RankReward> rewards{
        {"scout", true}, {"owned", true}, {"scout", true}, {"warden", false}, {"tracker", true}};
    // "owned" is already there, the second "scout" is a repeat and "warden" is not earned, which
    // leaves two.
    EXPECT_THAT(grants.Select(rewards, owns), ElementsAre("scout", "tracker"));
    EXPECT_THAT(grants.Select(rewards, owns), IsEmpty()) << "the first request is still under way";

    grants.Answered({"scout"});
    EXPECT_THAT(grants.Select(rewards, owns), ElementsAre("scout")) << "that request failed: it may be asked again";
}

TEST(ChallengeTimeLeft, CountsHoursWithinADayAndDaysBeyond)
{
    constexpr std::int64_t now = 1'000'000;
    const auto in = [](std::int64_t seconds) { return TimeLeft::Until(now + seconds, now); };
    EXPECT_EQ(in(-1).In, TimeLeft::Unit::OutOfTime);
    // Zero seconds left still counts as hours; 23:59 rounds down to 23 and 25 hours to one day.
    EXPECT_EQ(in(0).In, TimeLeft::Unit::Hours);
    EXPECT_EQ(in(23 * 3600 + 59 * 60).Count, 23);
    EXPECT_EQ(in(25 * 3600).In, TimeLeft::Unit::Days);
    EXPECT_EQ(in(25 * 3600).Count, 1);
    // Progress is held between zero and the goal.
    EXPECT_EQ(Progress(12, 10), 10);
    EXPECT_EQ(Progress(-3, 10), 0);
}
}
}
