/*
 * Checks that a file keeps its old contents when a write is cut short, and that reading something
 * other than a file explains why. The interrupted writes run in child processes, and the parent
 * then reads the file they left behind.
 */
#include "runtime/files.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace Crovask::Tests
{
namespace
{
/// Writes more than the process is allowed to, which stops the write half way.
void WriteBeyondTheLimit(const std::filesystem::path& file, void (*onLimit)(int))
{
    // Going over the size limit raises SIGXFSZ. A handler can kill the process at that point,
    // while ignoring the signal makes the write call fail with an error instead.
    std::signal(SIGXFSZ, onLimit);
    // The hard limit is lowered too and an ordinary process cannot raise it again, so this must
    // run in a child.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try
    {
        WriteFileSafely(file, std::string(100'000, 'x'));
    }
    catch (const std::runtime_error&)
    {
        // Status 3 tells the parent that the write reported its failure by throwing.
        std::_Exit(3);
    }
}

TEST(FilesDeathTest, TheOldContentsSurviveAKillAndAFullDisk)
{
    const TempFolder folder;
    const auto file = folder.Path() / "new folder" / "notes";
    WriteFileSafely(file, "old");

    EXPECT_EXIT(WriteBeyondTheLimit(file, [](int) { std::raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EXIT(WriteBeyondTheLimit(file, SIG_IGN), testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadFile(file), "old");

    WriteFileSafely(file, "new");
    EXPECT_EQ(ReadFile(file), "new");
}

TEST(Files, WhatIsNoFileIsNamedForWhatItIs)
{
    const TempFolder folder;
    const auto pipe = folder.Path() / "pipe";
    // Opening a pipe that nobody writes to would normally block, so it has to be recognised
    // beforehand.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {pipe, "it is a pipe, not a file"},
        {"/dev/null", "it is a device, not a file"},
        {folder.Path(), "it is a folder, not a file"},
        {folder.Path() / "missing", "No such file or directory"},
    };
    for (const auto& [path, reason] : cases)
        EXPECT_THAT([&] { ReadFile(path); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(reason)));
}
}
}
