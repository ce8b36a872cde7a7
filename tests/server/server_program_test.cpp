#include "support/server_process.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <regex>

#include <sys/stat.h>

namespace Crovask::Tests
{
TEST(ServerProgram, StartsWithItsDataFolderPrintsWhereItListensAndStopsCleanly)
{
    TempFolder folder;
    ServerProcess server(folder.Path() / "data");
    EXPECT_TRUE(std::regex_match(server.Address(), std::regex(R"(ws://127\.0\.0\.1:[0-9]+)"))) << server.Address();

    struct stat info{};
    ASSERT_EQ(stat((folder.Path() / "data").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700) << "only the server's owner reads its data";

    EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
    EXPECT_NE(server.ErrorOutput().find("Stopping on SIGTERM"), std::string::npos);
}

TEST(ServerProgram, RefusesArgumentsItDoesNotKnowAndSaysWhy)
{
    TempFolder folder;
    const auto run = [&](std::string arguments) {
        const std::string command = fmt::format("{} {} 2>&1", ServerProcess::Program().string(), arguments);
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string output(4096, '\0');
        output.resize(fread(output.data(), 1, output.size(), pipe.get()));
        return output;
    };
    EXPECT_NE(run("--port 70000").find("--port takes a number, not '70000'"), std::string::npos);
    EXPECT_NE(run("--colour red").find("unknown option '--colour'"), std::string::npos);
    EXPECT_NE(run("--certificate c.pem").find("--certificate and --key go together"), std::string::npos);
    EXPECT_NE(run("--help").find("Usage: crovask-server"), std::string::npos);
}
}
