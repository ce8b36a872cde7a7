/*
 * Starts the real server program as a child process and judges it from outside, by its output, its
 * exit status and the modes of the files it leaves. Most of the limits are checked more cheaply,
 * by calling the option parser in this process. Each test has a temporary folder of its own, so no
 * run meets the data of another. Where the log matters, the server is stopped first and its output
 * read afterwards.
 */
#include "server/node_limits.h"
#include "server/server_options.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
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
    // Nothing makes this folder before the server starts, so the mode read below is the one the
    // server gave it.
    const std::filesystem::path made = folder.Path() / "made";
    ServerProcess server(folder.Path() / "data", {"--data", made.string()});
    EXPECT_TRUE(std::regex_match(server.Address(), std::regex(R"(ws://127\.0\.0\.1:[0-9]+)"))) << server.Address();

    struct stat info{};
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    // The mask drops the bits for the file's type: a directory's 040700 becomes 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700) << "only the server's owner reads the data folder it makes";

    EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
    EXPECT_NE(server.ErrorOutput().find("Stopping on SIGTERM"), std::string::npos);
}

TEST(ServerProgram, LeavesAnOperatorsFolderAsItIsAndRefusesItsOwnFilesOpenToOthers)
{
    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    // Set outright, because the mode that create_directories gives depends on the umask of whoever
    // runs the tests.
    chmod(data.c_str(), 0750);
    {
        // This run leaves crovask.db behind for the second half, and is over before the file's
        // mode is changed.
        ServerProcess server(data);
        EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
    }
    struct stat info{};
    ASSERT_EQ(stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750) << "the folder is the operator's to share";

    chmod((data / "crovask.db").c_str(), 0644);
    try
    {
        // A server that does not start makes the constructor throw with what the program said, so
        // the next line is reached only if it did start.
        ServerProcess opened(data);
        ADD_FAILURE() << "started with its database open to others";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("is open to others than its owner"), std::string::npos)
            << error.what();
    }
    ASSERT_EQ(stat((data / "crovask.db").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644) << "nor made private behind the operator's back";
}

TEST(ServerProgram, RefusesArgumentsItDoesNotKnowAndSaysWhy)
{
    TempFolder folder;
    // Runs the program through the shell with its errors joined to its output. One fread is
    // enough: it goes on until the program closes the pipe or 4096 bytes are in, however small the
    // pieces. Closing the pipe waits for the program to end.
    const auto run = [&](std::string arguments) {
        const std::string command = fmt::format("{} {} 2>&1", ServerProcess::Program().string(), arguments);
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string output(4096, '\0');
        output.resize(fread(output.data(), 1, output.size(), pipe.get()));
        return output;
    };
    // 70000 is all digits but above 65535, the highest port, and is refused in the same words as
    // text would be.
    EXPECT_NE(run("--port 70000").find("--port takes a number, not '70000'"), std::string::npos);
    EXPECT_NE(run("--colour red").find("unknown option '--colour'"), std::string::npos);
    EXPECT_NE(run("--certificate c.pem").find("--certificate and --key go together"), std::string::npos);
    EXPECT_NE(run("--help").find("Usage: crovask-server"), std::string::npos);
}

TEST(ServerProgram, OnATerminalSaysWhereItListensBeforeAnythingElse)
{
    TempFolder folder;
    // Both strings are built before the fork, so that the child has nothing to allocate between
    // fork and exec.
    const std::string program = ServerProcess::Program().string();
    const std::string data = (folder.Path() / "data").string();
    int both[2];
    // The two ends close by themselves on exec, while the copies that dup2 makes do not: the
    // program keeps the pipe only as its output and its errors.
    ASSERT_EQ(pipe2(both, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Standard output and standard error on one line of pipe, as on a terminal.
        dup2(both[1], STDOUT_FILENO);
        dup2(both[1], STDERR_FILENO);
        // The kernel kills the server if the test dies first, so a crashed run leaves none behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execl(program.c_str(), program.c_str(), "--port", "0", "--data", data.c_str(), nullptr);
        // Reached only if execl fails. It skips the exit handlers and buffers copied from the
        // test, and 127 fails the check of the status at the end.
        _exit(127);
    }
    // While this process held a writing end, the loop below would never see the end of the output.
    close(both[1]);
    std::unique_ptr<FILE, int (*)(FILE*)> terminal(fdopen(both[0], "r"), fclose);
    std::array<char, 512> first{};
    // Waits for a whole line, so the signal goes only to a server that has spoken. Reading on
    // until the pipe ends also keeps the server from blocking on a full pipe while it stops.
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

TEST(ServerProgram, TakesItsLimitsFromTheConfigFileAndFlagsAndSaysThemAtStart)
{
    TempFolder folder;
    int files = 0;
    // Each call writes a new file, limits1.json, limits2.json and so on. The stream is a
    // temporary, closed at the end of its statement, so the text is in the file before the parser
    // opens it.
    const auto config = [&](std::string_view text) {
        const std::filesystem::path file = folder.Path() / fmt::format("limits{}.json", ++files);
        std::ofstream(file) << text;
        return file.string();
    };
    const auto parse = [](std::vector<std::string> arguments) { return Server::ParseServerOptions(arguments); };
    const std::string fifo = (folder.Path() / "limits.fifo").string();
    // No one ever writes to this pipe, so a parser that simply opened it for reading would hang
    // here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    const Server::ParsedOptions parsed =
        parse({"--config", config(R"({"frame-bytes": 1000, "max-friends": 7})"), "--frame-bytes", "2000"});
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    EXPECT_EQ(parsed.Options->Limits.Relay.FrameBytes, 2000u) << "a flag goes over the file";
    EXPECT_EQ(parsed.Options->Limits.Backend.MaxFriends, 7);

    // Each row pairs arguments that must give no options with a piece of the message that must say
    // why.
    const struct
    {
        std::vector<std::string> Arguments;
        std::string_view Why;
    } refused[] = {
        {{"--frame-bytes", "-1"}, "takes a whole number"},
        {{"--ping-interval-ms", "0"}, "takes a whole number from 1"},
        {{"--config", config(R"({"colour": 1})")}, "there is no limit 'colour'"},
        {{"--config", config(R"({"frame-bytes": "large"})")}, "is not a whole number"},
        {{"--config", config("[1]")}, "is not a JSON object"},
        {{"--config", (folder.Path() / "absent.json").string()}, "cannot read"},
        // Each limit has a most as well as a least: a million hash threads would take every process id.
        {{"--hash-threads", "1000000"}, "takes a whole number from 1 to 256"},
        {{"--config", config(R"({"hash-threads": 1000000})")}, "from 1 to 256"},
        {{"--config", config(R"({"max-friends": 7, "frame-bytes": 1000, "max-friends": 9})")},
         "the limit max-friends is given twice"},
        // Nothing in a file's place holds the start up.
        {{"--config", folder.Path().string()}, "is not a plain file"},
        {{"--config", fifo}, "is not a plain file"},
        {{"--config", "/dev/zero"}, "is not a plain file"},
    };
    for (const auto& [arguments, why] : refused)
    {
        const Server::ParsedOptions answer = parse(arguments);
        EXPECT_FALSE(answer.Options);
        EXPECT_NE(answer.Message.find(why), std::string::npos) << answer.Message;
    }
    // A default outside its own range would be a value that an operator could not set by hand.
    const Server::NodeLimits defaults;
    for (const Server::LimitEntry& entry : Server::LimitTable())
    {
        EXPECT_LE(entry.Least, entry.Get(defaults)) << entry.Name;
        EXPECT_LE(entry.Get(defaults), entry.Most) << entry.Name;
    }
    // In the loop's pattern the plus belongs to the second space alone, so at least two must part
    // N from the help text. The dot matches no line break, which keeps each match on one line.
    const std::string help = parse({"--help"}).Message;
    EXPECT_TRUE(std::regex_search(help, std::regex("--frame-bytes N +the longest relay message after Hello "
                                                   "\\(default 65536\\)\n")))
        << help;
    // Every limit is there, with its default, and even the longest flag stands apart from its help.
    for (const Server::LimitEntry& entry : Server::LimitTable())
        EXPECT_TRUE(
            std::regex_search(help, std::regex(fmt::format("--{} N  +[a-z].* \\(default [0-9]+\\)\n", entry.Name))))
            << entry.Name;

    ServerProcess server(folder.Path() / "data", {"--connections", "50", "--max-friends", "9"});
    EXPECT_EQ(server.Stop(), 0);
    const std::string log = server.ErrorOutput();
    // The comma belongs to the text sought: without it, 500 would pass for 50.
    EXPECT_NE(log.find("Limits: connections 50,"), std::string::npos) << log;
    EXPECT_NE(log.find("max-friends 9"), std::string::npos) << log;
}
}
