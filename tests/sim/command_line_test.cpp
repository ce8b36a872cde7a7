/*
 * Runs the simulator's command line inside the test process and judges it by exit code and printed
 * text. Run puts what is printed into Output, which then holds the latest run and nothing older.
 * Saved plays a real game into the fixture's temporary folder and can rewrite its log, so the
 * replay tests start from a proper save with one chosen defect. The check tests do the same with
 * copies of the asset folder.
 */
#include "actions/turn/turn_actions.h"
#include "runtime/files.h"
#include "sim/commands.h"
#include "sim/simulation.h"
#include "state/events/game_events.h"
#include "state/turn.h"
#include "support/log_capture.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Crovask::Tests
{
using namespace Core;
using Sim::ExitCode;
using testing::HasSubstr;

class Simulator : public testing::Test
{
protected:
    ExitCode Run(std::vector<std::string> words)
    {
        std::ostringstream output;
        // The same stream is passed twice, so a test finds a message in Output whichever of the
        // two it was written to.
        const ExitCode code = Sim::RunCommandLine(std::move(words), {TestDataFolder(), output, output});
        Output = output.str();
        return code;
    }

    /// Plays a game, and gives the file of its save after the change.
    std::string Saved(const std::function<void(std::vector<GameActionLog::ActionLogEntry>&)>& change = {})
    {
        // EXPECT is used since an ASSERT cannot stand in a function that returns a value. After a
        // failure here the helper still goes on to the file.
        EXPECT_EQ(Run({"play", "--seed", "5", "--save-version", "25", "--saves", Folder.Path()}), ExitCode::AllIsWell);
        const auto file = Folder.Path() / "5.cvk";
        if (change)
        {
            // The entries are changed in a copy and put into a fresh log, which then replaces the
            // one in the record. The hashes are stored as the change left them, which is what the
            // replay tests need.
            auto record = PersistentGameState::FromJson(ReadFile(file));
            auto entries = record.ActionLog.Actions();
            change(entries);
            PostmortemActionLog log;
            log.SetActions(std::move(entries));
            record.ActionLog = log;
            WriteFileSafely(file, record.ToJson());
        }
        return file;
    }

    // GoogleTest builds a new fixture for each test, so a save or a copied asset folder does not
    // reach the next test.
    TempFolder Folder;
    std::string Output;
};

TEST_F(Simulator, PlayEndsWithItsSummary)
{
    EXPECT_EQ(Run({"play", "--games", "2", "--rules", "advanced"}), ExitCode::AllIsWell);
    // MatchesRegex must match the whole output, so one extra line fails the test. Wins and times
    // are left loose, while the tallies of finished and faulty games are exact.
    EXPECT_THAT(
        Output,
        testing::MatchesRegex(
            R"(\{"games": 2, "finished": 2, "stalled": 0, "failed": 0, "replay_mismatches": 0, "hunter_wins": [0-2], )"
            R"("morvane_wins": [0-2], "median_days": [0-9.]+, "actions": [0-9]+, "play_seconds": [0-9.]+, )"
            "\"replay_seconds\": [0-9.]+\\}\n"));
}

TEST_F(Simulator, PlayNamesTheSeedOfAGameThatStallsFailsOrDoesNotReplay)
{
    // Each call plays seed 9 anew, so the sabotage has to be subscribed before it.
    const auto expectFault = [&](std::string_view line, std::string_view tally) {
        EXPECT_EQ(Run({"play", "--seed", "9"}), ExitCode::FoundFault);
        EXPECT_THAT(Output, testing::AllOf(HasSubstr(line), HasSubstr(tally)));
    };

    // One handle holds each sabotage in turn. The cases rely on assignment ending the listener
    // before it: were the failing one of the second case still there, the last case could not get
    // as far as its replay.
    Subscription sabotage = Turn::OnDayChanged.Subscribe([](int) { GameEvents::RequestPause.Raise(true); });
    expectFault("Seed 9 stalled: On day 2", R"("stalled": 1)");

    sabotage = Turn::OnDayChanged.Subscribe([](int) { Fail("The sun did not rise"); });
    expectFault("The sun did not rise", R"("failed": 1)");

    const LogCapture log;
    // Nothing is thrown here. An error in the log is enough to count the game as failed.
    sabotage = Turn::OnDayChanged.Subscribe([](int) { Log::Error("Something is amiss"); });
    expectFault("Seed 9 failed: Something is amiss", R"("failed": 1)");

    int secondDays = 0;
    // The counter outlives the play and moves only on day 2, because the test for other days stops
    // at the first condition. The play makes it 1 and passes; the replay of the same game makes it
    // 2 and fails, so the two differ.
    sabotage = Turn::OnDayChanged.Subscribe([&](int day) { Require(day != 2 || ++secondDays == 1, "Not again"); });
    expectFault("Seed 9 does not replay", R"("replay_mismatches": 1)");
}

TEST_F(Simulator, ReplayStopsAtTheCutUnlessToldToFinish)
{
    const std::string file = Saved();

    // A cut of 4 replays entries 0 to 3, so entry 3 is printed and entry 4 is not.
    EXPECT_EQ(Run({"replay", file, "--cut", "4", "--print"}), ExitCode::AllIsWell);
    EXPECT_THAT(Output, testing::AllOf(HasSubstr("    3  day 1"), testing::Not(HasSubstr("    4  day")),
                                       HasSubstr("All 4 entries match. The game stands on day 1.")));
    // The options stand before the file this time, and the result must not depend on that order.
    // With --finish the game goes on past the cut until somebody wins.
    EXPECT_EQ(Run({"replay", "--finish", "--cut", "4", file}), ExitCode::AllIsWell);
    EXPECT_THAT(Output, HasSubstr(" win"));
}

TEST_F(Simulator, ReplayNamesTheFirstHashThatDiffersEvenInAnOldSave)
{
    // Entries 2 and 9 are both spoiled, and the report has to name 2, the earlier one.
    const std::string file = Saved([](auto& entries) { entries[9].ResultingHash = entries[2].ResultingHash = 1; });
    EXPECT_EQ(Run({"replay", file}), ExitCode::FoundFault);
    EXPECT_THAT(Output, HasSubstr("entry 2 (HunterPlacementAction"));
}

TEST_F(Simulator, ReplayRefusesAFileThatIsNoGame)
{
    // A pass takes the place of the real second action. This gives Refused, where a wrong hash
    // gives FoundFault: the entry cannot be played at all, so there is no result to compare.
    const std::string file = Saved([](auto& entries) { entries[1].Action = std::make_shared<PassAction>(1); });
    EXPECT_EQ(Run({"replay", file}), ExitCode::Refused);
    EXPECT_THAT(Output, HasSubstr("PassAction"));

    // JSON that breaks off and a file that does not exist are refused like a log that cannot be
    // played.
    WriteFileSafely(file, "{");
    EXPECT_EQ(Run({"replay", file}), ExitCode::Refused);
    EXPECT_EQ(Run({"replay", file + ".gone"}), ExitCode::Refused);
}

TEST_F(Simulator, CheckPassesTheGamesAssetsButNotWithoutTheirTexts)
{
    EXPECT_EQ(Run({"check", AssetFolder()}), ExitCode::AllIsWell) << Output;

    // Only the rules are copied. The empty English file makes the language exist without a single
    // text, so the check has to report the missing card names.
    std::filesystem::copy(AssetFolder() / "rules", Folder.Path() / "rules", std::filesystem::copy_options::recursive);
    WriteFileSafely(Folder.Path() / "locale" / "en" / "none.json", "{}");
    EXPECT_EQ(Run({"check", Folder.Path()}), ExitCode::FoundFault);
    EXPECT_THAT(Output, HasSubstr("card_name_"));
}

TEST_F(Simulator, CheckNamesTheLessonWhosePreparedPositionNoLongerReplays)
{
    // The assets are copied first because the test damages one of them, and the other tests read
    // the same folder.
    std::filesystem::copy(AssetFolder(), Folder.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path save = Folder.Path() / "tutorials" / "saves" / "the_showdown.cvk";
    std::string text = ReadFile(save);
    // A change to the rules shows in the hashes that the position was saved with.
    const std::size_t hash = text.find("\"ResultingHash\": ");
    // Without this stop, npos + 17 would wrap round to 16 and the replacement would overwrite
    // unrelated text.
    ASSERT_NE(hash, std::string::npos);
    // The searched text is 17 characters long, so this is the first digit of the first hash. It
    // becomes 1, or 2 if it was 1 already, so the number changes yet still fits in 32 bits.
    text.replace(hash + 17, 1, text[hash + 17] == '1' ? "2" : "1");
    WriteFileSafely(save, text);
    EXPECT_EQ(Run({"check", Folder.Path()}), ExitCode::FoundFault);
    EXPECT_THAT(Output, HasSubstr("The lesson \"the_showdown\""));
}

TEST_F(Simulator, AMistakeOnTheCommandLineIsRefused)
{
    // Each line has one mistake: no command, an unknown one, a missing file or value, a value out
    // of range, a number with a letter after it, or an option that belongs to another command.
    const std::vector<std::vector<std::string>> mistakes = {{},
                                                            {"dance"},
                                                            {"replay"},
                                                            {"play", "--games"},
                                                            {"play", "--games", "0"},
                                                            {"play", "--seed", "1x"},
                                                            {"play", "--rules", "house"},
                                                            {"play", "--save-version", "31"},
                                                            {"play", "--cut", "1"}};
    for (const auto& words : mistakes)
    {
        // Run takes its words by value, so they are still there to be printed when the check
        // fails.
        EXPECT_EQ(Run(words), ExitCode::Refused) << testing::PrintToString(words);
        EXPECT_THAT(Output, HasSubstr("--help"));
    }
    // Asking for help is no mistake, although the refusals above mention the same option.
    EXPECT_EQ(Run({"play", "--help"}), ExitCode::AllIsWell);
}
}
