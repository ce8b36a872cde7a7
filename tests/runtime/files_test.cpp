#include "runtime/files.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace Crovask::Tests
{
namespace
{
/// Writes more than the process is allowed to, which stops the write half way.
void WriteBeyondTheLimit(const std::filesystem::path& file, void (*onLimit)(int))
{
    std::signal(SIGXFSZ, onLimit);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try
    {
        WriteFileSafely(file, std::string(100'000, 'x'));
    }
    catch (const std::runtime_error&)
    {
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
}
}
