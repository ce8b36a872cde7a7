#include "support/server_process.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(ServerProgram, OnATerminalSaysWhereItListensBeforeAnythingElse)
{
    TempFolder folder;
    const std::string program = ServerProcess::Program().string();
    const std::string data = (folder.Path() / "data").string();
    int both[2];
    ASSERT_EQ(pipe2(both, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Standard output and standard error on one line of pipe, as on a terminal.
        dup2(both[1], STDOUT_FILENO);
        dup2(both[1], STDERR_FILENO);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execl(program.c_str(), program.c_str(), "--port", "0", "--data", data.c_str(), nullptr);
        _exit(127);
    }
    close(both[1]);
    std::unique_ptr<FILE, int (*)(FILE*)> terminal(fdopen(both[0], "r"), fclose);
    std::array<char, 512> first{};
    const bool said = fgets(first.data(), first.size(), terminal.get()) != nullptr;
    kill(pid, SIGTERM);
    std::string later;
    std::array<char, 512> line{};
    while (fgets(line.data(), line.size(), terminal.get()))
        later += line.data();
    int status = 0;
    waitpid(pid, &status, 0);

    ASSERT_TRUE(said);
    EXPECT_TRUE(std::regex_match(first.data(), std::regex("ws://127\\.0\\.0\\.1:[0-9]+\n"))) << first.data();
    EXPECT_NE(later.find("Open files"), std::string::npos) << "what it said while starting comes after, not never";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
}
