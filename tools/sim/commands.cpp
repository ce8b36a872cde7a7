/*
 * Turns the words of a command line into one action and an exit code. RunCommandLine wraps the
 * words in Arguments, and Dispatch hands these to the function of the command. Each command first
 * takes its words and refuses leftovers, and only then loads content or files, so a mistyped line
 * costs no work. Results go to Out, progress and complaints to Err. Whatever cannot be used is
 * thrown as an exception, which RunCommandLine turns into Refused.
 */
#include "sim/commands.h"

#include "content/audit/content_audit.h"
#include "content/game_content.h"
#include "controller/log/action_pipeline.h"
#include "runtime/archive.h"
#include "runtime/files.h"
#include "sim/arguments.h"
#include "sim/batch.h"
#include "state/game_state.h"

#include <limits>
#include <ostream>

namespace Crovask::Sim
{
using namespace Core;

namespace
{
constexpr std::string_view Help = R"(crovask-sim: plays and checks Crovask without a window.

crovask-sim play [--games N] [--seed S] [--rules basic|advanced] [--save-version V] [--saves DIR]
                 [--hunter-difficulty D] [--morvane-difficulty D] [--content DIR]
    Five computer seats play N games (1) with the seeds S (1), S + 1 and so on. Each game is then saved, read back and
    replayed with its hashes compared. --saves keeps each as DIR/<seed>.cvk. Every bad seed is named, and the last line
    is a summary in JSON. Exits 0 only if every game finished and replayed.

crovask-sim replay FILE [--cut N] [--finish] [--print] [--content DIR]
    Replays a saved game, or its first N entries. --finish lets the computer play on to the end, and --print lists the
    actions as they end. Exits 0 if all hashes match, 1 at a mismatch or if playing on goes wrong, and 2 if the file is
    refused.

crovask-sim check [DIR]
    Checks an assets folder (the game's own), with every text key. Exits 0 if it is sound.

crovask-sim soak --games G --clients K [--faults] [--server ws://HOST:PORT]
    Plays G computer games through the relay, each on K machines that are processes of their own (see soak --help).

--content names a folder of rule records to use in place of the game's own.
)";

constexpr int Lowest = std::numeric_limits<int>::min();
constexpr int Highest = std::numeric_limits<int>::max();
// Returns to the start of the line and erases it up to its end. This works because the progress
// text is written without a line break.
constexpr std::string_view ClearLine = "\r\x1b[K";

// The option names the rules folder itself, while the default is the rules folder inside the
// assets.
std::filesystem::path TakeContentFolder(Arguments& arguments, const Environment& environment)
{
    return arguments.TakeText("--content").value_or(environment.Assets / "rules");
}

GameOptions TakeGameOptions(Arguments& arguments, int games)
{
    const std::string rules = arguments.TakeText("--rules").value_or("basic");
    Require<UsageError>(rules == "basic" || rules == "advanced", "--rules is basic or advanced, not \"{}\"", rules);
    constexpr int current = PersistentGameState::CurrentSaveVersion;
    // The upper bound keeps the last seed, S + games - 1, within an int: with 3 games the highest
    // S is Highest - 2, and the games use that and the two after it. This needs games to be at
    // least 1, which Play sees to.
    return {.Seed = arguments.TakeNumber("--seed", Lowest, Highest - (games - 1)).value_or(1),
            .Rules = rules == "advanced" ? AllOptionalRules : AdvancedRules{},
            .SaveVersion = arguments.TakeNumber("--save-version", 0, current).value_or(current),
            .HunterDifficulty = arguments.TakeNumber("--hunter-difficulty", 0, Highest).value_or(0),
            .MorvaneDifficulty = arguments.TakeNumber("--morvane-difficulty", 0, Highest).value_or(0)};
}

ExitCode Play(Arguments& arguments, const Environment& environment)
{
    const int games = arguments.TakeNumber("--games", 1, Highest - 1).value_or(1);
    const GameOptions first = TakeGameOptions(arguments, games);
    const auto saves = arguments.TakeText("--saves");
    const auto folder = TakeContentFolder(arguments, environment);
    arguments.RequireNoneLeft();

    const GameContent content(folder);
    Batch batch(content.Setup(), saves);
    // Batch::Play raises batch.Games, which makes it the loop's counter: with S = 5, the third
    // game finds it at 2 and gets seed 7. A bad game does not stop the loop, but an exception out
    // of Play ends the whole run without a summary.
    for (GameOptions options = first; batch.Games < games;)
    {
        options.Seed = first.Seed + batch.Games;
        if (environment.ShowsProgress)
            environment.Err << fmt::format("Game {} of {}", batch.Games + 1, games) << std::flush;
        const auto problem = batch.Play(options);
        // Cleared before the problem is printed, or on a terminal that shows both streams the
        // message would be tacked onto the progress text.
        if (environment.ShowsProgress)
            environment.Err << ClearLine;
        if (problem)
            environment.Out << fmt::format("Seed {} {}\n", options.Seed, *problem) << std::flush;
    }
    environment.Out << batch.ToJson() << '\n';
    return batch.AllIsWell() ? ExitCode::AllIsWell : ExitCode::FoundFault;
}

/// A log that drifts from its game soon stops making sense too, so a mismatch is the better explanation of a failure.
ExitCode Report(const Outcome& outcome, int replayedEntries, const Environment& environment)
{
    if (outcome.FirstMismatch)
    {
        environment.Out << fmt::format("The first hash that differs is that of {}.\n",
                                       NameEntry(outcome.Record, *outcome.FirstMismatch));
        return ExitCode::FoundFault;
    }
    if (outcome.End == Ending::Stalled || outcome.End == Ending::Failed)
    {
        // A failure before the game went live lies in the log itself, so the file is refused by
        // exception rather than reported as a fault. Past this check, the log was replayed and the
        // trouble came from playing on.
        Require<DataError>(outcome.WentLive, "{}", outcome.Problem);
        environment.Out << fmt::format("The log replays, but playing on went wrong. {}\n", outcome.Problem);
        return ExitCode::FoundFault;
    }

    // Stalled and failed games have returned above. Whatever is neither LogRanOut nor HuntersWon
    // reads as a win for Morvane, so a new Ending needs its own case here.
    const std::string_view result = outcome.End == Ending::LogRanOut    ? "The game stands"
                                    : outcome.End == Ending::HuntersWon ? "The hunters win"
                                                                        : "Morvane wins";
    environment.Out << fmt::format("All {} entries match. {} on day {}.\n", replayedEntries, result, outcome.Days);
    return ExitCode::AllIsWell;
}

ExitCode Replay(Arguments& arguments, const Environment& environment)
{
    ReplayPlan plan{.Cut = arguments.TakeNumber("--cut", 0, Highest), .Finish = arguments.TakeFlag("--finish")};
    if (arguments.TakeFlag("--print"))
    {
        plan.OnAction = [&](const IGameAction& action, const GameState& state) {
            environment.Out << fmt::format("{:5}  day {:<2} {:<7}  {}\n", action.UID, state.Turn.DayNum,
                                           EnumName(state.Turn.Phase), LongText(action, state));
        };
    }
    const auto folder = TakeContentFolder(arguments, environment);
    // Only the first word can be an operand, so the options have to be gone by now: in "replay
    // --cut 5 FILE", the file comes first once --cut and its number are taken.
    const auto file = arguments.TakeOperand();
    arguments.RequireNoneLeft();
    // Asked after the leftovers, so that an unknown option in front of the file is reported as
    // such and not as a missing file.
    Require<UsageError>(file.has_value(), "replay needs a file");

    const GameContent content(folder);
    auto record = PersistentGameState::FromJson(ReadFile(*file));
    // Counted before the record is moved away below. For a log of 120 entries, --cut 50 gives 50
    // and --cut 500 gives 120; without --cut, Highest leaves the log's own size. Entries added by
    // --finish are not in it.
    const int entries = std::min(record.ActionLog.Size(), plan.Cut.value_or(Highest));
    return Report(ReplayGame(content.Setup(), std::move(record), plan), entries, environment);
}

// Content that cannot even be loaded yields its refusal as the single fault, so Check prints it
// and returns FoundFault instead of Refused. Other exceptions pass through to RunCommandLine.
std::vector<std::string> FaultsOf(const std::filesystem::path& assets)
{
    try
    {
        return AuditContent(GameContent(assets / "rules"), ReadTexts(assets / "locale" / "en"));
    }
    catch (const DataError& refusal)
    {
        return {refusal.what()};
    }
}

ExitCode Check(Arguments& arguments, const Environment& environment)
{
    const std::filesystem::path assets = arguments.TakeOperand().value_or(environment.Assets);
    arguments.RequireNoneLeft();

    const std::vector<std::string> faults = FaultsOf(assets);
    for (const std::string& fault : faults)
        environment.Out << fault << '\n';
    if (!faults.empty())
        return ExitCode::FoundFault;
    environment.Out << "The content is sound.\n";
    return ExitCode::AllIsWell;
}

ExitCode Dispatch(Arguments& arguments, const Environment& environment)
{
    // Comes before the command is taken, so a request for help wins over the rest of the line,
    // which is then not checked.
    if (arguments.TakeFlag("--help") || arguments.TakeFlag("-h"))
    {
        environment.Out << Help;
        return ExitCode::AllIsWell;
    }

    // Without a command this is empty, equals none of the names below, and ends at the same
    // complaint as an unknown one.
    const auto command = arguments.TakeOperand();
    if (command == "play")
        return Play(arguments, environment);
    if (command == "replay")
        return Replay(arguments, environment);
    if (command == "check")
        return Check(arguments, environment);
    Fail<UsageError>("the command is play, replay or check");
}
}

ExitCode RunCommandLine(std::vector<std::string> words, const Environment& environment)
{
    try
    {
        Arguments arguments(std::move(words));
        return Dispatch(arguments, environment);
    }
    catch (const UsageError& mistake)
    {
        // UsageError is a std::exception too, so its handler has to stand first to keep the hint
        // at --help. Both handlers go on to the return of Refused below.
        environment.Err << fmt::format("crovask-sim: {}. See --help.\n", mistake.what());
    }
    catch (const std::exception& refusal)
    {
        environment.Err << fmt::format("crovask-sim: refused. {}\n", refusal.what());
    }
    return ExitCode::Refused;
}
}
