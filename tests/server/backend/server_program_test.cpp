/*
 * Runs the server as a separate process and talks to it over HTTP, to test what a single process
 * cannot show: that answered writes survive a kill, that two servers on one PostgreSQL database
 * act as one, and that the data files are closed to other users. Post sends each call, Device
 * gives a player who can sign in again later, and DatabaseArguments chooses the store. Servers
 * that are to share data must be started with the same arguments, or for SQLite with the same data
 * folder.
 */
#include "server/support/http_client.h"
#include "server/support/store_kinds.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

namespace Crovask::Server::Backend
{
namespace
{
using Json = nlohmann::ordered_json;

// Returns the HTTP status with the parsed body. An empty token sends no Authorization header, as
// for signing in.
std::pair<int, Json> Post(int port, std::string_view call, const Json& body, const std::string& token = {})
{
    std::vector<std::pair<std::string, std::string>> headers;
    if (!token.empty())
        headers.emplace_back("Authorization", "Bearer " + token);
    const Tests::HttpAnswer answer =
        Tests::SendHttp(static_cast<std::uint16_t>(port), "POST", fmt::format("/api/{}", call), body.dump(), headers);
    // With exceptions turned off, a body that is not JSON gives a discarded value, so the status
    // still reaches the caller.
    return {answer.Status, Json::parse(answer.Body, nullptr, false)};
}

// The same number gives the same device and secret each time, so a second sign-in reaches the same
// account. Device(3) is ANDROID_CRASH3 with a secret of 47 zeros and a 3.
Json Device(int number)
{
    return {{"DeviceId", fmt::format("ANDROID_CRASH{}", number)}, {"DeviceSecret", fmt::format("{:0>48}", number)}};
}

// SQLite gets no argument, so there the data folder is all that one start of the server shares
// with the next. Call this once in a test and hand the result to every server that is to use the
// same database.
std::vector<std::string> DatabaseArguments(const std::string& kind, const std::filesystem::path& folder)
{
    if (kind == "sqlite")
        return {};
    return {"--database", Tests::FreshDatabase(kind, folder)};
}

// The parameter is the kind of store, so a TEST_P of this fixture runs once on each.
struct ServerProgramTest : testing::TestWithParam<std::string>
{};

INSTANTIATE_TEST_SUITE_P(Stores, ServerProgramTest, testing::Values("sqlite", "postgresql"));
}

// The server is killed at a moment nobody chose, while players write; every write it had answered is there after.
TEST_P(ServerProgramTest, KillingTheServerLosesNoAcknowledgedWrite)
{
    // Declared before the servers, so that it is destroyed after them and no running server loses
    // its folder.
    Tests::TempFolder folder;
    const std::vector<std::string> database = DatabaseArguments(GetParam(), folder.Path());
    constexpr int Writers = 4;
    // The highest value that the server has answered with 200, for each writer. It is atomic
    // because the main thread reads it while the writers run.
    std::array<std::atomic<int>, Writers> acknowledged{};
    {
        Tests::ServerProcess server(folder.Path() / "data", database);
        // Declared before the writers, which join on destruction, so the flag outlives the threads
        // that read it.
        std::atomic<bool> stop = false;
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < Writers; ++writer)
            writers.emplace_back([&, writer] {
                // An exception that left the thread's function would end the whole test program
                // through std::terminate.
                try
                {
                    const auto [status, login] = Post(server.Port(), "LoginWithDevice", Device(writer));
                    const std::string token = login.value("SessionTicket", "");
                    // A failed sign-in leaves the token empty, so the loop does not run and the
                    // count stays 0, which the check after the restart reports.
                    for (int value = 1; !stop && !token.empty(); ++value)
                    {
                        const Json update = {{"Statistics", {{{"StatisticName", "TotalMoves"}, {"Value", value}}}}};
                        const auto [written, answer] = Post(server.Port(), "UpdateStatistics", update, token);
                        if (written != 200)
                            return;
                        // Recorded only once the answer is in, so the store may be ahead of this
                        // number but must not be behind it.
                        acknowledged[writer] = value;
                    }
                }
                catch (const std::exception&)
                {
                    // The kill cut this writer off mid-request: what it had acknowledged is what counts.
                }
            });
        // Every writer has had a write acknowledged before the kill, however slowly the machine signs them in.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Running out of time does not fail here; the ASSERT_GT below does that for a writer still
        // at 0.
        while (std::ranges::any_of(acknowledged, [](const auto& count) { return count.load() == 0; }) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The kill comes before the stop flag, so that it strikes while the writers are still
        // sending.
        server.Kill();
        stop = true;
    }
    Tests::ServerProcess again(folder.Path() / "data", database);
    for (int writer = 0; writer < Writers; ++writer)
    {
        ASSERT_GT(acknowledged[writer], 0) << "the load ran";
        const auto [status, login] = Post(again.Port(), "LoginWithDevice", Device(writer));
        ASSERT_EQ(status, 200) << login.dump();
        // Making the account was an acknowledged write too, so the device must find it again.
        EXPECT_EQ(login["NewlyCreated"], false);
        const auto [read, answer] =
            Post(again.Port(), "GetStatistics", {{"StatisticNames", {"TotalMoves"}}}, login.value("SessionTicket", ""));
        ASSERT_EQ(answer["Statistics"].size(), 1U);
        // At least, not equal: if 57 was acknowledged and the kill came after 58 was stored but
        // before its answer, 58 is correct.
        EXPECT_GE(answer["Statistics"][0]["Value"].get<int>(), acknowledged[writer].load()) << "writer " << writer;
    }
}

// What one server writes, the other must show at once, including sessions and their end. The two
// have separate data folders, so the database is the one thing they share.
TEST(ServerProgram, SeveralProcessesOnOnePostgresqlGiveTheSameAnswers)
{
    Tests::TempFolder folder;
    const std::vector<std::string> database = DatabaseArguments("postgresql", folder.Path());
    Tests::ServerProcess first(folder.Path() / "first", database);
    Tests::ServerProcess second(folder.Path() / "second", database);

    const auto [madeStatus, made] = Post(first.Port(), "LoginWithDevice", Device(1));
    ASSERT_EQ(madeStatus, 200);
    const std::string firstToken = made.value("SessionTicket", "");
    Post(first.Port(), "UpdateDisplayName", {{"DisplayName", "Mina"}}, firstToken);
    Post(first.Port(), "UpdateStatistics", {{"Statistics", {{{"StatisticName", "TotalWins"}, {"Value", 1}}}}},
         firstToken);

    // The session made on one is good on the other, and so is everything written there.
    const auto [profileStatus, profile] = Post(second.Port(), "GetPlayerProfile", Json::object(), firstToken);
    EXPECT_EQ(profileStatus, 200);
    EXPECT_EQ(profile["Profile"]["DisplayName"], "Mina");
    const auto [again, signedIn] = Post(second.Port(), "LoginWithDevice", Device(1));
    EXPECT_EQ(signedIn["PlayerId"], made["PlayerId"]);

    const auto [otherStatus, other] = Post(second.Port(), "LoginWithDevice", Device(2));
    const std::string otherToken = other.value("SessionTicket", "");
    // Player 2 asks player 1 through the second server, so player 1's list must show a requester
    // on both.
    const Json request = {{"FunctionName", "addFriendRequest"},
                          {"FunctionParameter", {{"friendId", made["PlayerId"]}}}};
    Post(second.Port(), "ExecuteFunction", request, otherToken);
    for (const Tests::ServerProcess* server : {&first, &second})
    {
        const auto [status, friends] = Post(server->Port(), "GetFriendsList", Json::object(), firstToken);
        ASSERT_EQ(friends["Friends"].size(), 1U);
        EXPECT_EQ(friends["Friends"][0]["Tags"], Json::array({"requester"}));
        const auto [boardStatus, board] =
            Post(server->Port(), "GetLeaderboard", {{"StatisticName", "TotalWins"}}, otherToken);
        EXPECT_EQ(board["Leaderboard"][0]["DisplayName"], "Mina");
    }
    // The session ends on the first server, and the second must refuse the token in its very next
    // call.
    Post(first.Port(), "Logout", Json::object(), firstToken);
    EXPECT_EQ(Post(second.Port(), "GetPlayerProfile", Json::object(), firstToken).first, 401) << "revoked everywhere";
}

TEST(ServerProgram, KeepsItsDataOwnerOnly)
{
    Tests::TempFolder folder;
    Tests::ServerProcess server(folder.Path() / "data");
    // A sign-in makes the server store an account, so the walk below also covers what it writes
    // while in use.
    Post(server.Port(), "LoginWithDevice", Device(1));
    // Masks out the owner's bits: mode 0600 leaves nothing and passes, while 0640 leaves 0040 and
    // fails. The walk covers what is inside the data folder, not the folder itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "data"))
        EXPECT_EQ(entry.status().permissions() &
                      (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << entry.path();
}
}
