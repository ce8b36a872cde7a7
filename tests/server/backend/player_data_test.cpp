/*
 * Drives the backend's calls for statistics, player data and leaderboards through the fixture and
 * checks what later reads return. A test takes a player from NewPlayer, writes with his token and
 * reads back through another call, or straight from the database where the count tables matter.
 * Time is the fixture's `now`, which the tests move by hand, so the order in which values were
 * reached and the length of an hour are exact. Limits are set in `settings` and followed by
 * Restart before the first call that depends on them.
 */
#include "server/backend/backend_fixture.h"

#include <algorithm>
#include <random>

namespace Crovask::Server::Backend
{
namespace
{
/// Six values, some below 0, over several blocks of counts, so that ties and blocks both count.
int Spread(std::uint32_t random)
{
    // The remainder is cast before the arithmetic because unsigned values could not fall below 0.
    // The results are -300, -100, 100, 300, 500 and 700. In blocks of 256, 300 and 500 share block
    // 1, while the others have a block each: -2, -1, 0 and 2.
    return static_cast<int>(random % 6) * 200 - 300;
}

// Takes a list of pairs, not a map, so that one request can name the same statistic twice and keep
// the order of its writes.
std::string Statistics(const std::vector<std::pair<std::string, int>>& values)
{
    Json list = Json::array();
    for (const auto& [name, value] : values)
        list.push_back({{"StatisticName", name}, {"Value", value}});
    return Json{{"Statistics", list}}.dump();
}
}

TEST_P(BackendTest, StatisticsAreWrittenTwentyFiveARequestAndTheLastWriteWins)
{
    const Player player = NewPlayer();
    Ok("UpdateStatistics", Statistics({{"TotalMoves", 3}, {"CombatCount", 9}, {"TotalMoves", 4}}), player.Token);
    Ok("UpdateStatistics", Statistics({{"CombatCount", 2}}), player.Token);
    const Json read =
        Ok("GetStatistics", R"({"StatisticNames":["TotalMoves","CombatCount","NeverWritten"]})", player.Token);
    // The arrays are compared in order, so the answer has to be sorted by name, not by the order
    // asked for, and a statistic never written has to be absent instead of 0. Of the two
    // TotalMoves in one request, the later, 4, stands.
    EXPECT_EQ(read["Statistics"], Json::parse(R"([{"StatisticName":"CombatCount","Value":2},)"
                                              R"({"StatisticName":"TotalMoves","Value":4}])"));

    std::vector<std::pair<std::string, int>> many;
    for (int index = 0; index < 26; ++index)
        many.emplace_back(fmt::format("Stat{}", index), index);
    // Twenty-six entries are one too many. Without the last, Stat0 to Stat24 remain, which is why
    // the read below expects 24 for Stat24.
    EXPECT_EQ(Code("UpdateStatistics", Statistics(many), player.Token), 1000);
    many.pop_back();
    Ok("UpdateStatistics", Statistics(many), player.Token);
    EXPECT_EQ(Code("UpdateStatistics", Statistics({{"Bad name'", 1}}), player.Token), 1000);

    // Another install signed in to the same account reads what this one wrote.
    const Json other = Ok("LoginWithDevice", DeviceBody(player.DeviceId, player.Secret), {});
    // The second ticket is issued before the restart and used after it, so both the session and
    // the statistics have to outlive the backend.
    Restart();
    EXPECT_EQ(Ok("GetStatistics", R"({"StatisticNames":["Stat24"]})",
                 other.value("SessionTicket", ""))["Statistics"][0]["Value"],
              24);
}

TEST_P(BackendTest, APlayerReadsOnlyThePublicDataOfOthersAndWritesOnlyHisOwn)
{
    const Player owner = NewPlayer();
    const Player other = NewPlayer();
    Ok("UpdateUserData",
       R"({"Data":{"timedStats":"{\"Daily\":{}}","selectedRank":"rank_novice"},"Permission":"Public"})", owner.Token);
    // Written without a Permission, so that the default shows: the key has to come back as Private
    // and stay hidden from the other player.
    Ok("UpdateUserData", R"({"Data":{"notes":"mine alone"}})", owner.Token);
    Ok("UpdateUserPublisherData", R"({"Data":{"DisplayName":"Mina"}})", owner.Token);

    const Json own = Ok("GetUserData", R"({"Keys":[]})", owner.Token)["Data"];
    // An empty Keys list asks for everything. The three are timedStats, selectedRank and notes;
    // DisplayName was written as publisher data, which is kept apart.
    EXPECT_EQ(own.size(), 3U);
    EXPECT_EQ(own["notes"]["Permission"], "Private");
    EXPECT_EQ(own["selectedRank"]["Value"], "rank_novice");
    const Json seen = Ok("GetUserData", Json{{"PlayerId", owner.Id}}.dump(), other.Token)["Data"];
    EXPECT_EQ(seen.size(), 2U);
    EXPECT_FALSE(seen.contains("notes"));
    // Publisher data is read for the caller alone, so the other player finds his own, which is
    // empty, and not Mina's name.
    EXPECT_TRUE(Ok("GetUserPublisherData", R"({"Keys":["DisplayName"]})", other.Token)["Data"].empty());
    EXPECT_EQ(Ok("GetUserPublisherData", R"({"Keys":["DisplayName"]})", owner.Token)["Data"]["DisplayName"]["Value"],
              "Mina");

    // No write names another player: the requests have no member for it.
    EXPECT_EQ(Code("UpdateUserData", Json{{"PlayerId", owner.Id}, {"Data", {{"notes", "x"}}}}.dump(), other.Token),
              1000);
    EXPECT_EQ(Code("GetUserPublisherData", Json{{"PlayerId", owner.Id}}.dump(), other.Token), 1000);
    // Read again after the refused write, to show that the refusal left the owner's value as it
    // was.
    EXPECT_EQ(Ok("GetUserData", R"({"Keys":["notes"]})", owner.Token)["Data"]["notes"]["Value"], "mine alone");

    Ok("UpdateUserData", R"({"KeysToRemove":["notes"]})", owner.Token);
    EXPECT_FALSE(Ok("GetUserData", "{}", owner.Token)["Data"].contains("notes"));
    EXPECT_EQ(Code("UpdateUserData", R"({"Data":{"k":"v"},"Permission":"Everyone"})", owner.Token), 1000);
    EXPECT_EQ(Code("UpdateUserData", Json{{"Data", {{"big", std::string(40000, 'a')}}}}.dump(), owner.Token), 1000);
}

// Builds the expected order in the test, from the values and times it wrote, and holds both the
// pages and the view around a player against it.
TEST_P(BackendTest, LeaderboardPagesAndPositionsMatchAFullSortWithTies)
{
    std::vector<Player> players;
    std::mt19937 random(7);
    // Value negated, time reached, player id: an ascending sort then puts the highest value first
    // and, among equals, whoever reached it earliest. Each write that changes a value has its own
    // second, so the id never has to decide.
    std::vector<std::tuple<int, std::int64_t, std::string>> expected;
    std::vector<std::pair<int, std::int64_t>> first;
    // With 23 players on six values, at least four must share one, so ties are certain whatever
    // the generator gives.
    for (int index = 0; index < 23; ++index)
    {
        players.push_back(NewPlayer());
        now += 1000;
        first.emplace_back(Spread(random()), now.load());
        Ok("UpdateStatistics", Statistics({{"TotalMoves", first.back().first}}), players.back().Token);
    }
    // Some move up and some down, and the last value each wrote is what counts.
    for (std::size_t index = 0; index < players.size(); ++index)
    {
        auto [value, reached] = first[index];
        if (index % 3 == 1)
        {
            now += 1000;
            const int next = Spread(random());
            Ok("UpdateStatistics", Statistics({{"TotalMoves", next}}), players[index].Token);
            // The second draw can equal the first. The value was then already reached, and the
            // earlier time has to be kept, or the expected order would put the player behind
            // others with the same value.
            if (next != value)
                reached = now.load();
            value = next;
        }
        expected.emplace_back(-value, reached, players[index].Id);
    }
    // Writing the same value again keeps the time it was first reached.
    now += 1000;
    // Must come before the sort: only until then is expected[0] the entry of players[0]. His index
    // is not among those rewritten above, so this repeats his first value at a later time.
    Ok("UpdateStatistics", Statistics({{"TotalMoves", -std::get<0>(expected[0])}}), players[0].Token);
    std::sort(expected.begin(), expected.end());

    std::vector<std::string> paged;
    // Runs past the end on purpose: the page at 20 has the last three rows, and those at 24 and 28
    // have to be empty for the total to match.
    for (int start = 0; start < 30; start += 4)
    {
        const Json page =
            Ok("GetLeaderboard",
               Json{{"StatisticName", "TotalMoves"}, {"StartPosition", start}, {"MaxResultsCount", 4}}.dump(),
               players[0].Token)["Leaderboard"];
        for (std::size_t row = 0; row < page.size(); ++row)
        {
            EXPECT_EQ(page[row]["Position"], start + static_cast<int>(row));
            EXPECT_EQ(page[row]["StatValue"], -std::get<0>(expected[start + row]));
            paged.push_back(page[row]["PlayerId"]);
        }
    }
    ASSERT_EQ(paged.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(paged[index], std::get<2>(expected[index])) << index;

    // The first two places and the last have too few neighbours on one side for five centred rows;
    // place 11 has enough on both.
    for (std::size_t index : {std::size_t(0), std::size_t(1), std::size_t(11), expected.size() - 1})
    {
        const std::string& id = std::get<2>(expected[index]);
        const Player& player =
            *std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.Id == id; });
        const Json around = Ok("GetLeaderboardAroundPlayer", R"({"StatisticName":"TotalMoves","MaxResultsCount":5})",
                               player.Token)["Leaderboard"];
        ASSERT_FALSE(around.empty());
        // Where the window starts is left to the server. The test asks that its rows follow one
        // another, match the full order and include the player himself.
        const int first = around[0]["Position"];
        for (std::size_t row = 0; row < around.size(); ++row)
        {
            EXPECT_EQ(around[row]["Position"], first + static_cast<int>(row));
            EXPECT_EQ(around[row]["PlayerId"], std::get<2>(expected[first + row]));
        }
        const auto self =
            std::find_if(around.begin(), around.end(), [&](const Json& row) { return row["PlayerId"] == id; });
        ASSERT_NE(self, around.end());
        EXPECT_EQ((*self)["Position"], static_cast<int>(index));
    }
    // A statistic that nobody has gives an empty board, not an error.
    EXPECT_TRUE(Ok("GetLeaderboard", R"({"StatisticName":"NobodyHasThis"})", players[0].Token)["Leaderboard"].empty());
    EXPECT_EQ(Code("GetLeaderboard", R"({"StatisticName":"TotalMoves","MaxResultsCount":101})", players[0].Token),
              1000);
}
}

namespace Crovask::Server::Backend
{
TEST_P(BackendTest, AStatisticRisesInOneWriteByNoMoreThanItsGamesCanGive)
{
    settings.MaxStatisticStepPerGame = 500;
    settings.MaxGamesPerWrite = 3;
    Restart();
    const Player player = NewPlayer();
    // The rows build on each other: each rise is counted from the value kept before it. After 2
    // wins, a write may add three games of one win, which gives 5; after 1500, three games of 500
    // give 3000.
    const struct
    {
        const char* Name;
        int Value;
        int Kept;
    } writes[] = {
        {"TotalWins", 2, 2},                // two games kept while offline
        {"TotalWins", 2147483647, 5},       // a game's outcome gives one
        {"TotalWins", 1, 1},                // a fall, from an install that read the total earlier
        {"DistanceTravelled", 1500, 1500},  // three games' worth of the rest
        {"DistanceTravelled", 99999, 3000}, // and no more
    };
    for (const auto& write : writes)
    {
        // Ok, because a value that is too high is lowered and not refused.
        Ok("UpdateStatistics", Statistics({{write.Name, write.Value}}), player.Token);
        EXPECT_EQ(
            Ok("GetStatistics", Json{{"StatisticNames", {write.Name}}}.dump(), player.Token)["Statistics"][0]["Value"],
            write.Kept)
            << write.Name << " " << write.Value;
    }
    // The board has the value kept, not the one sent.
    const Json board =
        Ok("GetLeaderboard", R"({"StatisticName":"DistanceTravelled","MaxResultsCount":5})", player.Token);
    EXPECT_EQ(board["Leaderboard"][0]["StatValue"], 3000);
}

// However many writes an hour brings, a statistic rises within it by no more than an hour of games can give.
TEST_P(BackendTest, AStatisticRisesWithinAnHourByNoMoreThanThatHoursGamesCanGive)
{
    settings.MaxStatisticStepPerGame = 500;
    settings.MaxGamesPerWrite = 3;
    settings.MaxGamesPerHour = 4;
    Restart();
    const Player player = NewPlayer();
    constexpr std::int64_t Minute = 60 * 1000;
    // `After` moves the clock before the write. The sixth row comes 61 minutes after the first,
    // when the four wins of the first hour no longer count: from 2, the limit of three games a
    // write gives 5. DistanceTravelled then gets three games, 1500, and only one more within its
    // hour, 2000.
    const struct
    {
        std::int64_t After;
        const char* Name;
        int Value;
        int Kept;
    } writes[] = {
        {0, "TotalWins", 3, 3},               // three games at once
        {Minute, "TotalWins", 10, 4},         // the hour's fourth
        {Minute, "TotalWins", 10, 4},         // and no more within it
        {Minute, "TotalWins", 2, 2},          // a fall is taken as it comes
        {Minute, "TotalWins", 10, 2},         // but gives back none of the hour's rise
        {57 * Minute, "TotalWins", 10, 5},    // a new hour: a write's three
        {0, "DistanceTravelled", 1500, 1500}, // each statistic has its own hour
        {Minute, "DistanceTravelled", 99999, 2000},
    };
    for (const auto& write : writes)
    {
        now += write.After;
        Ok("UpdateStatistics", Statistics({{write.Name, write.Value}}), player.Token);
        EXPECT_EQ(
            Ok("GetStatistics", Json{{"StatisticNames", {write.Name}}}.dump(), player.Token)["Statistics"][0]["Value"],
            write.Kept)
            << write.Name << " " << write.Value;
    }
    // A flood of writes within the hour reaches no further.
    for (int write = 0; write < 100; ++write)
        Ok("UpdateStatistics", Statistics({{"DistanceTravelled", 2147483647}}), player.Token);
    // The clock stood still during the flood, so the four games of 500 already spent leave no room
    // for even one of the hundred writes.
    EXPECT_EQ(
        Ok("GetStatistics", R"({"StatisticNames":["DistanceTravelled"]})", player.Token)["Statistics"][0]["Value"],
        2000);
}

// Lets writers race on the same rows, then recounts the statistics and compares that with the
// counts kept beside them.
TEST_P(BackendTest, ConcurrentWritersKeepTheCountsOfEachValueTrue)
{
    std::vector<Player> players;
    for (int index = 0; index < 3; ++index)
        players.push_back(NewPlayer());
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < 6; ++writer)
        writers.emplace_back([&, writer] {
            // Two writers a player, as two installs signed in to one account would be.
            const Player& player = players[writer % 3];
            // The answers are not looked at, since whichever write comes last, the tables only
            // have to agree with each other. CombatCount goes through -500, -200, 100 and 400,
            // each in a block of its own, so its writes move players between blocks; TotalMoves
            // stays within 0 to 2, all in block 0.
            for (int step = 0; step < 15; ++step)
                Call("UpdateStatistics",
                     fmt::format(R"({{"Statistics":[{{"StatisticName":"CombatCount","Value":{}}},)"
                                 R"({{"StatisticName":"TotalMoves","Value":{}}}]}})",
                                 (writer + step) % 4 * 300 - 500, step % 3),
                     player.Token);
        });
    // Destroying the threads joins them, so no write is still under way when the tables are read.
    writers.clear();
    const auto rows = [&](const char* sql) {
        const Store::Rows found = database->Read([&](Store::Session& session) { return session.Run(sql); });
        std::vector<std::string> text;
        for (std::size_t row = 0; row < found.Size(); ++row)
            text.push_back(fmt::format("{} {} {}", found.Text(row, 0), found.Integer(row, 1), found.Integer(row, 2)));
        return text;
    };
    // A value that its last player has left must have no row here, not one with a count of 0,
    // because the recount yields no such group.
    EXPECT_EQ(rows("SELECT name, value, players FROM statistic_counts ORDER BY name, value"),
              rows("SELECT name, value, COUNT(*) FROM statistics GROUP BY name, value ORDER BY name, value"));
    // Integer division rounds towards 0, which would put -200 in block 0 beside 100. The second
    // branch rounds down instead: -1 and -256 give block -1, and -257 gives -2.
    EXPECT_EQ(rows("SELECT name, block, players FROM statistic_count_blocks ORDER BY name, block"),
              rows("SELECT name, CASE WHEN value >= 0 THEN value / 256 ELSE -((-value - 1) / 256) - 1 END AS block, "
                   "COUNT(*) FROM statistics GROUP BY name, block ORDER BY name, block"));
}
}
