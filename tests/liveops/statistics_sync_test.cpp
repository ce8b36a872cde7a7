#include "front_end/statistics/cvk_statistics_service.h"
#include "front_end/statistics/statistics_keys.h"
#include "liveops/fake_player_data.h"
#include "liveops/stats_sync/statistics_sync.h"
#include "liveops/stats_sync/statistics_sync_service.h"
#include "support/log_capture.h"
#include "support/screen_game.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using namespace LiveOps;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

MATCHER_P2(Sends, key, value, "")
{
    return arg.Name == key && arg.Value == value;
}

/// One launch of the game on a machine whose data folder outlives it.
class StatisticsSyncTest : public testing::Test
{
protected:
    StatisticsSyncTest()
    {
        AddAppServices(services);
        Launch();
    }

    void Launch()
    {
        sync.reset();
        statistics.emplace(StatisticsMappings(), services.Get<ILocalisationService>(), services.Get<App::IStorage>());
        statistics->Initialize();
        statistics->SetUpForOfflinePlay({"Sister Ildreth", "Oswin Smith"});
        sync.emplace(*statistics, services.Get<App::IStorage>());
        savePoint = statistics->SavePoint.Subscribe([this](const Statistics& session) { lastSession = session; });
    }

    /// Counts a game as the tracker does and ends it, then answers what would be uploaded.
    StatisticsUpload Play(int moves, bool canSync = true)
    {
        statistics->UpdateGameSessionStatistic(StatisticsKeys::TOTAL_MOVES, moves, SessionStatistics::Current);
        statistics->UpdateStatForCharacter("Oswin Smith", StatisticsKeys::TOTAL_MOVES, moves);
        statistics->UpdateTimedStat(StatisticsKeys::TOTAL_MOVES, moves, CvkStatisticsService::Period::AllTimed);
        statistics->SaveStats();
        return sync->GameEnded(lastSession, canSync);
    }

    int Total() const { return statistics->GetGeneralStatisticForKey(StatisticsKeys::TOTAL_MOVES); }

    /// What the account answers when it holds every key.
    static std::map<std::string, std::int32_t> Account(int moves)
    {
        std::map<std::string, std::int32_t> account;
        for (const std::string_view key : StatisticsKeys::Keys)
            account[std::string(key)] = 0;
        account["TotalMoves"] = moves;
        return account;
    }

    Screen screen;
    Engine::Services& services = screen.Services();
    std::optional<CvkStatisticsService> statistics;
    std::optional<StatisticsSync> sync;
    Statistics lastSession;
    Subscription savePoint;
};

TEST_F(StatisticsSyncTest, AnAccountNotYetReadIsNeverWrittenAndHearsOfTheGameOnceItIs)
{
    const StatisticsUpload beforeDownload = Play(3);
    EXPECT_TRUE(beforeDownload.IsEmpty()) << "the account's 40 would become 3";

    Launch();
    EXPECT_EQ(Total(), 3) << "the totals here count the game";
    const StatisticsUpload upload = sync->GeneralDownloaded(Account(40));
    EXPECT_EQ(Total(), 43);
    EXPECT_THAT(upload.General, ElementsAre(Sends("TotalMoves", 43)));

    sync->GeneralWritten(upload.Unsent);
    Launch();
    EXPECT_THAT(sync->GeneralDownloaded(Account(43)).General, IsEmpty()) << "sent once";
    EXPECT_EQ(Total(), 43);
}

TEST_F(StatisticsSyncTest, EachGameOfARunAddsToTheTotalThatTheNextOneSends)
{
    sync->GeneralWritten(sync->GeneralDownloaded(Account(40)).Unsent);
    StatisticsUpload first = Play(3);
    EXPECT_THAT(first.General, ElementsAre(Sends("TotalMoves", 43)));

    // The first write is still under way, or has failed, when the second game ends: it is sent again with it.
    StatisticsUpload second = Play(2);
    EXPECT_THAT(second.General, ElementsAre(Sends("TotalMoves", 45)));
    sync->GeneralWritten(first.Unsent);
    EXPECT_EQ(sync->Unsent().GetStatisticForKey("TotalMoves"), 2);
    sync->GeneralWritten(second.Unsent);
    EXPECT_EQ(sync->Unsent().GetStatisticForKey("TotalMoves"), 0);

    EXPECT_TRUE(Play(0).General.empty()) << "a game that counted nothing sends nothing";
    EXPECT_TRUE(Play(4, false).IsEmpty()) << "without a connection";
    EXPECT_THAT(Play(1).General, ElementsAre(Sends("TotalMoves", 50)));
}

TEST_F(StatisticsSyncTest, KeysTheAccountLacksAreCreatedInBatchesOfTwentyFive)
{
    const StatisticsUpload upload = sync->GeneralDownloaded({{"TotalMoves", 5}});
    ASSERT_EQ(upload.General.size(), 117u);
    EXPECT_EQ(upload.General.front().Name, StatisticsKeys::Keys[0]);

    std::vector<std::size_t> sizes;
    for (const auto& batch : StatisticsSync::Batches(upload.General))
        sizes.push_back(batch.size());
    EXPECT_THAT(sizes, ElementsAre(25, 25, 25, 25, 17));
}

TEST_F(StatisticsSyncTest, CharactersAndPeriodsAreWrittenOnlyOnceReadAndKeepThisRunsEarlierGames)
{
    const StatisticsUpload offline = Play(3);
    EXPECT_FALSE(offline.Characters);
    EXPECT_FALSE(offline.Timed);

    // A new account has neither record: they are made, with the game already played, and written.
    const auto characters = sync->CharactersDownloaded(std::nullopt, {"Sister Ildreth", "Oswin Smith"});
    ASSERT_TRUE(characters);
    EXPECT_EQ(statistics->GetStatForCharacter("Oswin Smith", "TotalMoves"), 3);
    const PeriodStarts periods{.Daily = 1000, .Weekly = 900, .Monthly = 800};
    const auto timed = sync->TimedDownloaded(std::nullopt, periods);
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->Weekly.LastReset, 900);
    EXPECT_EQ(statistics->GetTimedStat(CvkStatisticsService::Period::Daily, "TotalMoves"), 3);

    const StatisticsUpload online = Play(2);
    ASSERT_TRUE(online.Characters && online.Timed);
    EXPECT_EQ(statistics->GetStatForCharacter("Oswin Smith", "TotalMoves"), 5);

    // A later download in the run is the account's own word: nothing of the earlier account is added to it.
    TimedStats stored;
    stored.Daily.LastReset = 500;
    stored.Daily.Update("TotalMoves", 9);
    stored.Weekly.LastReset = 900;
    stored.Monthly.LastReset = 800;
    stored.Monthly.Update("TotalMoves", 9);
    const auto reset = sync->TimedDownloaded(stored, periods);
    ASSERT_TRUE(reset) << "the day has ended since";
    EXPECT_EQ(statistics->GetTimedStat(CvkStatisticsService::Period::Daily, "TotalMoves"), 0);
    EXPECT_EQ(statistics->GetTimedStat(CvkStatisticsService::Period::Monthly, "TotalMoves"), 9);
    stored.Daily.LastReset = 1000;
    EXPECT_FALSE(sync->TimedDownloaded(stored, periods)) << "nothing to write back";
}

TEST_F(StatisticsSyncTest, ANewAccountIsLoadedAndGetsEveryGameWhileOneThatCouldNotBeReadGetsNone)
{
    Play(3);
    FakePlayerData account;
    FakeTitle title;
    title.ActiveChallenges.Daily.lastReset = 1000;
    bool connected = true;
    StatisticsSyncService service(*statistics, services.Get<App::IStorage>(), account, title,
                                  [&connected] { return connected; });
    int loaded = 0;
    const Subscription onLoaded = service.OnStatsLoaded.Subscribe([&] { ++loaded; });

    {
        const LogCapture log;
        account.Unreachable = true;
        service.Download();
        Play(2);
        EXPECT_THAT(account.Writes, IsEmpty()) << "nothing read, so nothing written";
        EXPECT_EQ(loaded, 0);
    }

    account.Unreachable = false;
    service.Download();
    EXPECT_EQ(loaded, 1) << "with nothing stored yet";
    EXPECT_EQ(account.Stats["TotalMoves"], 5);
    EXPECT_THAT(account.Writes, testing::ElementsAre(25, 25, 25, 25, 18)) << "every key made, in batches";
    ASSERT_TRUE(account.Characters && account.Timed);
    EXPECT_EQ(account.Timed->Daily.LastReset, 1000);
    EXPECT_EQ(account.Timed->Daily.Get("TotalMoves"), 5) << "both games of this launch";

    Play(4);
    EXPECT_EQ(account.Stats["TotalMoves"], 9);
    EXPECT_EQ(account.Writes.back(), 1u);
    EXPECT_EQ(account.Timed->Daily.Get("TotalMoves"), 9);

    // Without a network the game is kept, and goes with the next one.
    connected = false;
    const std::size_t writes = account.Writes.size();
    Play(6);
    EXPECT_EQ(account.Writes.size(), writes);
    connected = true;
    Play(1);
    EXPECT_EQ(account.Stats["TotalMoves"], 16);
}

TEST_F(StatisticsSyncTest, ASignInWhileAGameIsBeingSentReadsTheTotalsOnlyOnceTheyAreWritten)
{
    FakePlayerData account;
    FakeTitle title;
    account.Stats = Account(40);
    StatisticsSyncService service(*statistics, services.Get<App::IStorage>(), account, title);
    int loaded = 0;
    const Subscription onLoaded = service.OnStatsLoaded.Subscribe([&] { ++loaded; });
    service.Download();
    ASSERT_EQ(loaded, 1);

    account.Slow = true;
    Play(3);
    ASSERT_EQ(account.SlowWrites.size(), 1u) << "the game's totals are on their way";
    service.Download();
    EXPECT_TRUE(account.SlowReads.empty()) << "a read now could be answered with the total before this game";

    // The server takes each read as it comes, ahead of the write; the write's answer comes back before the last read's.
    const auto answer = [](std::vector<std::function<void()>>& answers) {
        const std::function<void()> next = answers.front();
        answers.erase(answers.begin());
        next();
    };
    std::size_t readsAnswered = 0;
    const std::size_t readsBeforeWrite = StatisticsKeys::Keys.size() / StatisticsSync::MaxBatchSize;
    while (!account.SlowReads.empty() || !account.SlowWrites.empty())
    {
        if (!account.SlowReads.empty() && (readsAnswered < readsBeforeWrite || account.SlowWrites.empty()))
        {
            answer(account.SlowReads);
            ++readsAnswered;
        }
        else
            answer(account.SlowWrites);
    }
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(Total(), 43) << "the game is counted once";
    EXPECT_EQ(account.Stats["TotalMoves"], 43);
}

// What ranks the player among others waits for this, so it must end however the sending does.
TEST_F(StatisticsSyncTest, AWaitForTheTotalsOnTheirWayEndsOnceTheyAreWrittenOrCannotBe)
{
    FakePlayerData account;
    FakeTitle title;
    account.Stats = Account(40);
    StatisticsSyncService service(*statistics, services.Get<App::IStorage>(), account, title);
    EXPECT_TRUE(service.Sent().IsDone()) << "nothing is on its way";
    service.Download();

    account.Slow = true;
    Play(3);
    const Task<> written = service.Sent();
    EXPECT_FALSE(written.IsDone());
    account.SlowWrites.front()();
    Scheduler::Current().ResumeQueued();
    EXPECT_TRUE(written.IsDone());

    // A game that found no server is carried by the next sign-in's download, which here cannot read the account.
    account.Slow = false;
    account.Unreachable = true;
    const LogCapture failures;
    Play(2);
    service.Download();
    EXPECT_TRUE(service.Sent().IsDone());
    EXPECT_EQ(service.Sync().Unsent().GetStatisticForKey(StatisticsKeys::TOTAL_MOVES), 2);
}

TEST_F(StatisticsSyncTest, TwoGamesSentAtOnceReachTheAccountInTheOrderTheyEnded)
{
    FakePlayerData account;
    FakeTitle title;
    account.Stats = Account(40);
    StatisticsSyncService service(*statistics, services.Get<App::IStorage>(), account, title);
    service.Download();

    account.Slow = true;
    Play(3);
    Play(2);
    EXPECT_EQ(account.SlowWrites.size(), 1u) << "the second waits for the first";
    // The server takes the newest write first, as it may when both are under way.
    while (!account.SlowWrites.empty())
    {
        const std::function<void()> newest = account.SlowWrites.back();
        account.SlowWrites.pop_back();
        newest();
    }
    EXPECT_EQ(account.Stats["TotalMoves"], 45);
}
}
}
