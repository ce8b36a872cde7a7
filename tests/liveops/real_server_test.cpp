#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/backend/backend_title_services.h"
#include "liveops/http_responder.h"
#include "protocol/backend/backend_codes.h"
#include "support/log_capture.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace LiveOpsPlatformInterface;
using namespace std::chrono_literals;

/// The game's services, signed in to a crovask-server of the test's own as a new device.
class AgainstTheServer : public testing::Test
{
protected:
    AgainstTheServer()
    {
        Expect([&](auto done, auto fail) {
            users.LoginAnonymously("ANDROID_SERVERTEST", std::string(64, '7'), done, fail);
        });
    }

    /// Runs the operation and gives what it succeeded with; fails the test on its failure.
    template <class Result = bool, class Operation>
    Result Expect(Operation operation)
    {
        std::optional<Result> result;
        std::optional<FailureCallback> failure;
        operation(
            [&](auto&&... value) {
                if constexpr (std::is_same_v<Result, bool>)
                    result = true;
                else
                    result.emplace(value...);
            },
            [&](const FailureCallback& fail) { failure = fail; });
        EXPECT_TRUE(RunNetworkUntil([&] { return result || failure; }));
        EXPECT_FALSE(failure) << failure->code << " " << failure->message;
        return result.value_or(Result{});
    }

    FailureCallback ExpectFailure(const std::function<void(Success<const CharacterStatsCollection&>, Failure)>& read)
    {
        std::optional<FailureCallback> failure;
        read([](const CharacterStatsCollection&) { ADD_FAILURE() << "it succeeded"; },
             [&](const FailureCallback& fail) { failure = fail; });
        EXPECT_TRUE(RunNetworkUntil([&] { return failure.has_value(); }));
        return failure.value_or(FailureCallback{});
    }

    Scheduler scheduler;
    TempFolder data;
    ServerProcess server{data.Path()};
    BackendClient client{{.ServerAddress = server.Address()}};
    BackendAccountService users{client};
    BackendPlayerDataService playerData{client};
    BackendGameOpsService title{client};
    BackendEconomyService economy{client};
};

TEST_F(AgainstTheServer, TheStatisticsOfEachCharacterAndPeriodComeBackAsStored)
{
    EXPECT_EQ(ExpectFailure([&](auto done, auto fail) { playerData.GetCharacterStats(done, fail); }).code, 404)
        << "nothing is stored yet";

    const CharacterStatsCollection stored{{{{{"wins", 3}, {"kills", 11}}}, "Hunter_Isaude"}};
    Expect([&](auto done, auto fail) { playerData.SetCharacterStats(stored, done, fail); });
    const auto read =
        Expect<CharacterStatsCollection>([&](auto done, auto fail) { playerData.GetCharacterStats(done, fail); });
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].CharacterName, "Hunter_Isaude");
    ASSERT_EQ(read[0].Stats.size(), 2u);
    EXPECT_EQ(read[0].Stats[1].Name, "kills");
    EXPECT_EQ(read[0].Stats[1].Value, 11);

    TimedStats timed;
    timed.Weekly.LastReset = 1'767'000'000;
    timed.Weekly.Stats = {{"wins", 2}};
    Expect([&](auto done, auto fail) { playerData.UpdateTimedStats(timed, done, fail); });
    const auto back = Expect<TimedStats>([&](auto done, auto fail) { playerData.GetTimedStats(done, fail); });
    EXPECT_EQ(back.Weekly.LastReset, 1'767'000'000);
    EXPECT_EQ(back.Weekly.Get("wins"), 2);

    Expect([&](auto done, auto fail) { playerData.SetRank("rank_watchman", done, fail); });
    EXPECT_EQ(Expect<std::string>([&](auto done, auto fail) { playerData.GetRank(done, fail); }), "rank_watchman");
}

TEST_F(AgainstTheServer, TheTitlesContentReadsAsTheGameExpects)
{
    const auto news = Expect<std::vector<News>>([&](auto done, auto fail) { title.GetNews(10, done, fail); });
    ASSERT_FALSE(news.empty());
    EXPECT_FALSE(news[0].title.empty());
    EXPECT_GE(news[0].date, news.back().date) << "newest first";

    const auto challenges = Expect<Challenges>([&](auto done, auto fail) { title.GetChallenges(done, fail); });
    const ResetTimes resets(challenges);
    EXPECT_GT(resets.Daily.lastReset, 0);
    EXPECT_GT(resets.Daily.nextReset, resets.Daily.lastReset);
    EXPECT_GT(resets.Monthly.nextReset, resets.Weekly.lastReset);

    const auto config = Expect<std::map<std::string, std::string>>(
        [&](auto done, auto fail) { title.GetTitleConfig({"AvatarURL"}, done, fail); });
    EXPECT_TRUE(config.contains("AvatarURL"));

    const auto avatars =
        Expect<std::vector<CatalogItem>>([&](auto done, auto fail) { economy.GetCatalogItems("Avatars", done, fail); });
    EXPECT_TRUE(std::ranges::any_of(
        avatars, [](const CatalogItem& item) { return std::ranges::find(item.Tags, "FREE") != item.Tags.end(); }));

    Expect([&](auto done, auto fail) { playerData.UpdateStats({{"wins", 4}}, done, fail); });
    const auto rows = Expect<std::vector<LeaderboardUser>>(
        [&](auto done, auto fail) { title.GetLeaderboards("wins", 0, 10, done, fail); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].StatValue, 4);
    EXPECT_EQ(rows[0].Position, 0);
    Expect<Inventory>([&](auto done, auto fail) { economy.GetUserInventory(done, fail); });
}
}

TEST_F(AgainstTheServer, LoggingOutEndsTheSessionOnTheServerAndHereAtOnce)
{
    Expect([&](auto done, auto fail) { users.Register("Ilse", "ilse@example.test", "lantern-and-ink", done, fail); });
    const Token token =
        Expect<Token>([&](auto done, auto fail) { users.Login("ilse@example.test", "lantern-and-ink", done, fail); });
    users.Logout();
    EXPECT_FALSE(users.IsLoggedIn()) << "forgotten before the server has answered";

    // A copy of the token, as someone who had read it would hold: the server no longer takes it.
    BackendClient copy{{.ServerAddress = server.Address()}};
    copy.SetSession(token.SessionTicket, token.Expiration);
    BackendPlayerDataService thief{copy};
    std::optional<FailureCallback> refused;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!refused && std::chrono::steady_clock::now() < deadline)
    {
        std::optional<bool> answered;
        thief.GetRank([&](const std::string&) { answered = true; },
                      [&](const FailureCallback& fail) {
                          answered = true;
                          refused = fail;
                      });
        RunNetworkUntil([&] { return answered.has_value(); });
    }
    ASSERT_TRUE(refused) << "the server still takes the token";
    EXPECT_EQ(refused->code, Protocol::Backend::BackendCodes::InvalidTicket);
}
}
