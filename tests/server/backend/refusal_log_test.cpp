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
