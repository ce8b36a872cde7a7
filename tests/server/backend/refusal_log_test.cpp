#include "server/backend/backend_fixture.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Crovask::Server::Backend
{
// A flood of refused calls writes a line for the first and a count for the rest, not a line each.
TEST_P(BackendTest, LogsRefusedCallsOnceAnIntervalForAnAddress)
{
    RefusalLog::Shared().Flush();
    std::mutex mutex;
    std::vector<std::string> lines;
    const ServerLog::Capture capture([&](ServerLog::Level, std::string_view line) {
        const std::scoped_lock lock(mutex);
        if (line.find("GetPlayerProfile") != std::string_view::npos)
            lines.emplace_back(line);
    });
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Code("GetPlayerProfile", "{}", "forged-token"), 1010);
    RefusalLog::Shared().Flush();
    const std::scoped_lock lock(mutex);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("from 127.0.0.1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("39 more times"), std::string::npos) << lines[1];
}
}

namespace Crovask::Server::Backend
{
// A full disk fails every write alike: the server logs the first with the call that met it, and then a count an
// interval, not a line for each.
TEST_P(BackendTest, WritesThatTheDiskRefusesAreLoggedOnceAnIntervalWithACount)
{
    const Player player = NewPlayer();
    database->Write([&](Store::Session& session) {
        if (GetParam() == "sqlite")
            session.Run("CREATE TRIGGER disk_full BEFORE UPDATE ON players "
                        "BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END");
        else
        {
            session.Run("CREATE FUNCTION disk_full() RETURNS trigger AS $$ BEGIN "
                        "RAISE EXCEPTION 'could not extend file: No space left on device'; END $$ LANGUAGE plpgsql");
            session.Run("CREATE TRIGGER disk_full BEFORE UPDATE ON players FOR EACH ROW EXECUTE FUNCTION disk_full()");
        }
    });
    FailureLog::Shared().Flush();
    std::mutex mutex;
    std::vector<std::string> lines;
    const ServerLog::Capture capture([&](ServerLog::Level level, std::string_view line) {
        const std::scoped_lock lock(mutex);
        if (level == ServerLog::Level::Error)
            lines.emplace_back(line);
    });
    for (int call = 0; call < 40; ++call)
        EXPECT_EQ(Call("UpdateAvatarUrl", R"({"ImageUrl":"https://example.org/a.png"})", player.Token).first, 503);
    FailureLog::Shared().Flush();
    const std::scoped_lock lock(mutex);
    ASSERT_EQ(lines.size(), 2u) << fmt::format("{}", fmt::join(lines, "\n"));
    EXPECT_NE(lines[0].find("by UpdateAvatarUrl"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("39 more times"), std::string::npos) << lines[1];
}
}
