#include "boot/start_up.h"
#include "runtime/files.h"
#include "support/test_folders.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <memory>

#include <sys/wait.h>

namespace Crovask::Tests
{
namespace
{
using testing::HasSubstr;

struct Outcome
{
    int ExitCode = -1;
    /// Standard output and standard error together, as a terminal shows them.
    std::string Output;
};

/// The game as a player starts it from a shell, with `environment` before it (such as "env -u DISPLAY").
Outcome Start(const std::string& environment, const std::filesystem::path& program, const std::string& arguments = "")
{
    const std::string command = fmt::format("{} {} {} 2>&1", environment, program.string(), arguments);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Outcome run;
    char buffer[4096];
    while (const std::size_t count = fread(buffer, 1, sizeof buffer, pipe.get()))
        run.Output.append(buffer, count);
    const int status = pclose(pipe.release());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::size_t LinesOf(const std::string& text)
{
    return static_cast<std::size_t>(std::ranges::count(text, '\n'));
}

const std::filesystem::path Game = CROVASK_GAME_PROGRAM;
/// No display, no sound and no server: a bare terminal, where each missing thing has been known to talk.
const std::string Bare = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR";
}

TEST(StartUp, HelpNamesEveryOptionInBothFormsAndTheFoldersWithoutADisplay)
{
    for (const char* asked : {"--help", "/help", "-h"})
    {
        const Outcome help = Start(Bare, Game, asked);
        EXPECT_EQ(help.ExitCode, 0) << asked;
        EXPECT_THAT(help.Output, AllOf(HasSubstr("Usage: crovask"), HasSubstr("Saves, settings and statistics: /"),
                                       HasSubstr("/assets\n")))
            << asked;
        for (const std::string_view name : BootScene::OptionNames)
            EXPECT_THAT(help.Output, HasSubstr(fmt::format("/{}, --{}", name, name))) << asked;
    }
}

TEST(StartUp, EachOptionMeansTheSameWrittenEitherWayAndOtherWordsStayAsTheyWere)
{
    const QStringList given{"crovask",  "--noaudio",           "--online",  "Night", "/members",
                            "3",        "--platform",          "offscreen", "-h",    "--verbose",
                            "--server", "ws://127.0.0.1:7480", "/noaudio",  "--"};
    EXPECT_EQ(BootScene::InSlashForm(given),
              (QStringList{"crovask", "/noaudio", "/online", "Night", "/members", "3", "--platform", "offscreen",
                           "/help", "/verbose", "/server", "ws://127.0.0.1:7480", "/noaudio", "--"}));
}

// A second copy on the same data folder would write the same saves and be the same member online twice: it says so and
// ends. A lock file left by a copy that crashed (one that names a process long gone) holds nothing.
TEST(StartUp, ASecondCopyOnTheSameDataFolderSaysThatTheGameIsRunningThereAndEnds)
{
    const TempFolder data;
    const std::filesystem::path folder = data.Path() / "crovask";
    const std::string offscreen =
        fmt::format("env XDG_DATA_HOME={} QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software", data.Path().string());
    {
        const BootScene::DataFolderLock first(folder);
        ASSERT_TRUE(first.IsHeld());
        EXPECT_FALSE(BootScene::DataFolderLock(folder).IsHeld());
        EXPECT_TRUE(BootScene::DataFolderLock(data.Path() / "elsewhere").IsHeld());

        const Outcome second = Start(offscreen + " timeout 20", Game, "/noaudio");
        EXPECT_EQ(second.ExitCode, 1);
        EXPECT_THAT(second.Output, HasSubstr("the game is already running on this data folder (" + folder.string()));
        EXPECT_EQ(LinesOf(second.Output), 1u) << second.Output;
    }
    WriteFileSafely(folder / BootScene::DataFolderLock::FileName, "4194303\n");
    EXPECT_TRUE(BootScene::DataFolderLock(folder).IsHeld()) << "a stale lock file";
    const Outcome alone = Start(offscreen + " timeout 5", Game, "/noaudio");
    EXPECT_EQ(alone.ExitCode, 124) << "it plays until it is stopped: " << alone.Output;
    EXPECT_THAT(alone.Output, testing::Not(HasSubstr("already running")));
}

TEST(StartUp, WithoutADisplayOrItsContentTheGameSaysSoInOneLine)
{
    const Outcome noDisplay = Start(Bare, Game);
    EXPECT_EQ(noDisplay.ExitCode, 1);
    EXPECT_THAT(noDisplay.Output, HasSubstr("no window can be opened: there is no display"));
    EXPECT_EQ(LinesOf(noDisplay.Output), 1u) << noDisplay.Output;

    const Outcome unreachable = Start(Bare + " DISPLAY=:65000", Game);
    EXPECT_EQ(unreachable.ExitCode, 1);
    EXPECT_THAT(unreachable.Output, HasSubstr("the display :65000 cannot be reached"));
    EXPECT_EQ(LinesOf(unreachable.Output), 1u) << unreachable.Output;

    // A copy of the program far from the folder it came with.
    const TempFolder away;
    std::filesystem::copy_file(Game, away.Path() / "crovask");
    const Outcome lost = Start(Bare + " QT_QPA_PLATFORM=offscreen", away.Path() / "crovask");
    EXPECT_EQ(lost.ExitCode, 1);
    EXPECT_THAT(lost.Output, AllOf(HasSubstr(fmt::format("not in {}", (away.Path() / "assets").string())),
                                   HasSubstr("audio, locale, rules")));
    EXPECT_EQ(LinesOf(lost.Output), 1u) << lost.Output;
}
}
