#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/backend/backend_title_services.h"
#include "liveops/expect_answer.h"
#include "liveops/http_responder.h"
#include "online/core/relay_net_service.h"
#include "protocol/backend/backend_codes.h"
#include "support/log_capture.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace LiveOps::Backend;
using namespace std::chrono_literals;

/// The game's services, signed in to a crovask-server of the test's own as a new device.
class AgainstTheServer : public testing::Test
{
protected:
    AgainstTheServer() { Expect(users.LoginAnonymously("ANDROID_SERVERTEST", std::string(64, '7'))); }

    /// Waits for the operation's success and gives its result; fails the test on its failure.
    template <class T>
    T Expect(Task<Answer<T>> reply)
    {
        return ExpectAnswer(std::move(reply),
                            [](const std::function<bool()>& done) { EXPECT_TRUE(RunNetworkUntil(done)); });
    }

    FailureCallback ExpectFailure(Task<Answer<CharacterStatsCollection>> read)
    {
        EXPECT_TRUE(RunNetworkUntil([&] { return read.IsDone(); }));
        if (!read.IsDone())
            return {};
        const Answer<CharacterStatsCollection> answer = read.Result();
        EXPECT_FALSE(answer) << "it succeeded";
        return answer ? FailureCallback{} : answer.Failure();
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
    EXPECT_EQ(ExpectFailure(playerData.GetCharacterStats()).code, 404) << "nothing is stored yet";

    const CharacterStatsCollection stored{{{{{"wins", 3}, {"kills", 11}}}, "Hunter_Isaude"}};
    Expect(playerData.SetCharacterStats(stored));
    const auto read = Expect(playerData.GetCharacterStats());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].CharacterName, "Hunter_Isaude");
    ASSERT_EQ(read[0].Stats.size(), 2u);
    EXPECT_EQ(read[0].Stats[1].Name, "kills");
    EXPECT_EQ(read[0].Stats[1].Value, 11);

    TimedStats timed;
    timed.Weekly.LastReset = 1'767'000'000;
    timed.Weekly.Stats = {{"wins", 2}};
    Expect(playerData.UpdateTimedStats(timed));
    const auto back = Expect(playerData.GetTimedStats());
    EXPECT_EQ(back.Weekly.LastReset, 1'767'000'000);
    EXPECT_EQ(back.Weekly.Get("wins"), 2);

    Expect(playerData.SetRank("rank_watchman"));
    EXPECT_EQ(Expect(playerData.GetRank()), "rank_watchman");
}

TEST_F(AgainstTheServer, TheTitlesContentReadsAsTheGameExpects)
{
    const auto news = Expect(title.GetNews(10));
    ASSERT_FALSE(news.empty());
    EXPECT_FALSE(news[0].title.empty());
    EXPECT_GE(news[0].date, news.back().date) << "newest first";

    const auto challenges = Expect(title.GetChallenges());
    const ResetTimes resets(challenges);
    EXPECT_GT(resets.Daily.lastReset, 0);
    EXPECT_GT(resets.Daily.nextReset, resets.Daily.lastReset);
    EXPECT_GT(resets.Monthly.nextReset, resets.Weekly.lastReset);

    const auto config = Expect(title.GetTitleConfig({"AvatarURL"}));
    EXPECT_TRUE(config.contains("AvatarURL"));

    const auto avatars = Expect(economy.GetCatalogItems("Avatars"));
    EXPECT_TRUE(std::ranges::any_of(
        avatars, [](const CatalogItem& item) { return std::ranges::find(item.Tags, "FREE") != item.Tags.end(); }));

    Expect(playerData.UpdateStats({{"wins", 4}}));
    const auto rows = Expect(title.GetLeaderboards("wins", 0, 10));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].StatValue, 4);
    EXPECT_EQ(rows[0].Position, 0);
    Expect(economy.GetUserInventory());
}
}

TEST_F(AgainstTheServer, LoggingOutEndsTheSessionOnTheServerAndHereAtOnce)
{
    Expect(users.Register("Ilse", "ilse@example.test", "lantern-and-ink"));
    const Token token = Expect(users.Login("ilse@example.test", "lantern-and-ink"));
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
        Task<Answer<std::string>> asking = thief.GetRank();
        RunNetworkUntil([&] { return asking.IsDone(); });
        if (!asking.IsDone())
            continue;
        if (const Answer<std::string> answer = asking.Result(); !answer)
            refused = answer.Failure();
    }
    ASSERT_TRUE(refused) << "the server still takes the token";
    EXPECT_EQ(refused->code, Protocol::Backend::BackendCodes::InvalidTicket);
}

TEST_F(AgainstTheServer, TheRelayKnowsAGameSignedInToItsServerAsItsPlayerAndAnyOtherByAnIdOfItsOwn)
{
    const std::string playerId = Expect(users.LoginAnonymously("ANDROID_SERVERTEST", std::string(64, '7'))).AnonymousId;
    const auto address = [this] { return server.Address(); };
    Online::CvkRelayNetService signedIn(address);
    // As the game's start wires it.
    signedIn.SessionTicket = [this](const std::string& server) { return client.SessionTicketFor(server); };
    Online::CvkRelayNetService stranger(address);
    const auto until = [&](const std::function<bool()>& condition) {
        return RunNetworkUntil([&] {
            signedIn.Tick();
            stranger.Tick();
            return condition();
        });
    };
    signedIn.Connect("Signed In", "cvk-test");
    stranger.Connect("Stranger", "cvk-test");
    ASSERT_TRUE(until([&] {
        return signedIn.Status() == Online::OnlineStatus::Online && stranger.Status() == Online::OnlineStatus::Online;
    }));
    EXPECT_EQ(signedIn.UserId(), playerId);
    EXPECT_NE(stranger.UserId(), playerId);

    signedIn.CreateOrJoinPrivateRoom("424242");
    ASSERT_TRUE(until([&] { return signedIn.Room() != nullptr; }));
    stranger.JoinPrivateRoom("424242");
    ASSERT_TRUE(until([&] { return stranger.Room() && stranger.Room()->CurrentState().Members.size() == 2; }));
    EXPECT_TRUE(stranger.Room()->CurrentState().Find(playerId)) << "the others see him as the player";
    EXPECT_TRUE(signedIn.Room()->IsPlayerLocal(playerId));
    EXPECT_TRUE(stranger.Room()->IsPlayerLocal(stranger.UserId()));
}
}
