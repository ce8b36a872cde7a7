#include "server/backend/backend_fixture.h"
#include "server/backend/title_content.h"
#include "server/transport/server_log.h"

#include <fstream>

namespace Crovask::Server::Backend
{
TEST(TitlePeriods, StartAtMidnightOnMondayAndOnTheFirstUtc)
{
    // 2026-12-30 15:00:00 UTC, a Wednesday; and the last second of 2026-02-28.
    EXPECT_EQ(DayOf(1798642800).Start, 1798588800);
    EXPECT_EQ(DayOf(1798642800).Next, 1798675200);
    EXPECT_EQ(WeekOf(1798642800).Start, 1798416000) << "Monday 2026-12-28";
    EXPECT_EQ(WeekOf(1798416000).Start, 1798416000) << "a week starts at its own Monday";
    EXPECT_EQ(MonthOf(1798642800).Start, 1796083200) << "2026-12-01";
    EXPECT_EQ(MonthOf(1798642800).Next, 1798761600) << "2027-01-01";
    EXPECT_EQ(MonthOf(1772323199).Next, 1772323200) << "2026-03-01";
}

TEST_P(BackendTest, TitleDataCarriesTheServersResetTimesAndAddressesAsTheClientReachesThem)
{
    const Player player = NewPlayer();
    const Json data = Ok("GetTitleData", "{}", player.Token)["Data"];
    EXPECT_EQ(data["AvatarURL"], fmt::format("http://127.0.0.1:{}/files/avatars/", listener.Port()));
    const Json challenges = Json::parse(data["ActiveChallenges"].get<std::string>());
    EXPECT_EQ(challenges["Daily"]["lastReset"], 1798588800);
    EXPECT_EQ(challenges["Daily"]["nextReset"], 1798675200);
    EXPECT_EQ(challenges["Weekly"]["lastReset"], 1798416000);
    EXPECT_EQ(challenges["Monthly"]["nextReset"], 1798761600);
    EXPECT_FALSE(challenges["Persistent"]["challenges"].empty());

    now += 10 * 3600 * 1000;
    const Json later =
        Json::parse(Ok("GetTitleData", R"({"Keys":["ActiveChallenges"]})", player.Token)["Data"]["ActiveChallenges"]
                        .get<std::string>());
    EXPECT_EQ(later["Daily"]["lastReset"], 1798675200) << "the day rolled over";

    const Json avatars = Ok("GetCatalogItems", R"({"CatalogVersion":"Avatars"})", player.Token)["Catalog"];
    ASSERT_FALSE(avatars.empty());
    EXPECT_EQ(avatars[0]["Tags"], Json::array({"FREE"}));
    const std::string picture = avatars[0]["ItemImageUrl"];
    const Tests::HttpAnswer file = Tests::SendHttp(listener.Port(), "GET", picture.substr(picture.find("/files/")));
    EXPECT_EQ(file.Status, 200);
    EXPECT_EQ(file.Body.substr(1, 3), "PNG");
    for (const char* path : {"/files/../title_data.json", "/files/avatars/..%2f..%2fnews.json",
                             "/files/avatars/.hidden", "/files/title_data.json", "/files/avatars/none.png"})
        EXPECT_EQ(Tests::SendHttp(listener.Port(), "GET", path).Status, 404) << path;
}

TEST_P(BackendTest, NewsComesNewestFirstAndAnOperatorsEditIsReadAgain)
{
    const Player player = NewPlayer();
    const Json news = Ok("GetTitleNews", R"({"Count":2})", player.Token)["News"];
    ASSERT_EQ(news.size(), 2U);
    EXPECT_GT(news[0]["Timestamp"].get<std::int64_t>(), news[1]["Timestamp"].get<std::int64_t>());
    const Json body = Json::parse(news[0]["Body"].get<std::string>());
    EXPECT_EQ(body["type"], "news");
    EXPECT_TRUE(body["image"].get<std::string>().starts_with("http://127.0.0.1:"));

    // The operator's own copy of the content, edited while the server runs.
    const std::filesystem::path mine = folder.Path() / "liveops";
    std::filesystem::copy(settings.ContentFolder, mine, std::filesystem::copy_options::recursive);
    settings.ContentFolder = mine;
    Restart();
    {
        std::ofstream file(mine / "news.json");
        file << R"([{"Id":"fresh","Date":"2026-12-29","Title":"Fresh ink","Description":"d","Image":""},)"
                R"({"Id":"later","Date":"2027-02-01","Title":"Not yet","Description":"d","Image":""}])";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const Json edited = Ok("GetTitleNews", R"({"Count":10})", player.Token)["News"];
    ASSERT_EQ(edited.size(), 1U) << "an entry of the future waits for its day";
    EXPECT_EQ(edited[0]["NewsId"], "fresh");

    std::vector<std::string> errors;
    const ServerLog::Capture capture([&](ServerLog::Level level, std::string_view line) {
        if (level == ServerLog::Level::Error)
            errors.emplace_back(line);
    });
    std::ofstream(mine / "news.json") << R"([{"Id":"broken","Date":"yesterday"}])";
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Ok("GetTitleNews", R"({"Count":10})", player.Token)["News"][0]["NewsId"], "fresh")
        << "a file that does not read leaves the last good one";
    ASSERT_EQ(errors.size(), 1U) << "said once, however often it is looked at";
    EXPECT_NE(errors[0].find("news.json"), std::string::npos);
}

TEST_P(BackendTest, RequestsThatAreNotCallsAreRefusedWithACode)
{
    const Player player = NewPlayer();
    const auto status = [&](std::string_view method, std::string_view target, std::string_view body) {
        return Tests::SendHttp(listener.Port(), method, target, body, {{"Authorization", "Bearer " + player.Token}})
            .Status;
    };
    EXPECT_EQ(status("GET", "/api/GetPlayerProfile", ""), 405);
    EXPECT_EQ(status("POST", "/api/NoSuchCall", "{}"), 404);
    EXPECT_EQ(status("POST", "/api/GetPlayerProfile", std::string(70000, ' ')), 413);
    EXPECT_EQ(Code("GetTitleNews", R"({"Count":0})", player.Token), 1000);
    EXPECT_EQ(Code("GetStatistics", R"({"StatisticNames":"TotalWins"})", player.Token), 1000);
    EXPECT_EQ(Code("GetStatistics", R"({"StatisticNames":[)" + std::string(300, '[') + "]}", player.Token), 1000);
}
}
