#include "sim/commands.h"

#include "actions/movement/placement_actions.h"
#include "content/audit/content_audit.h"
#include "content/game_content.h"
#include "content/tutorials/lesson.h"
#include "controller/log/action_pipeline.h"
#include "runtime/archive.h"
#include "runtime/files.h"
#include "sim/arguments.h"
#include "sim/batch.h"
#include "state/game_state.h"

#include <limits>
#include <ostream>
#include <sstream>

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
    Checks an assets folder (the game's own), with every text key, and replays the prepared position of every lesson.
    Exits 0 if it is sound.

crovask-sim prepare SCRIPT [--content DIR]
    Makes a lesson's prepared position from its script, a few lines such as "seed 7", "place 0 Paris" (a seat and its
    city) and "place 4 Paris" for Morvane, and writes it where the lesson names it. Exits 0 if it replays.

crovask-sim soak --games G --clients K [--faults] [--server ws://HOST:PORT]
    Plays G computer games through the relay, each on K machines that are processes of their own (see soak --help).

--content names a folder of rule records to use in place of the game's own.
)";

constexpr int Lowest = std::numeric_limits<int>::min();
constexpr int Highest = std::numeric_limits<int>::max();
constexpr std::string_view ClearLine = "\r\x1b[K";

std::filesystem::path TakeContentFolder(Arguments& arguments, const Environment& environment)
{
    return arguments.TakeText("--content").value_or(environment.Assets / "rules");
}

GameOptions TakeGameOptions(Arguments& arguments, int games)
{
    const std::string rules = arguments.TakeText("--rules").value_or("basic");
    Require<UsageError>(rules == "basic" || rules == "advanced", "--rules is basic or advanced, not \"{}\"", rules);
    constexpr int current = PersistentGameState::CurrentSaveVersion;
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
    for (GameOptions options = first; batch.Games < games;)
    {
        options.Seed = first.Seed + batch.Games;
        if (environment.ShowsProgress)
            environment.Err << fmt::format("Game {} of {}", batch.Games + 1, games) << std::flush;
        const auto problem = batch.Play(options);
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
        Require<DataError>(outcome.WentLive, "{}", outcome.Problem);
        environment.Out << fmt::format("The log replays, but playing on went wrong. {}\n", outcome.Problem);
        return ExitCode::FoundFault;
    }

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
    const auto file = arguments.TakeOperand();
    arguments.RequireNoneLeft();
    Require<UsageError>(file.has_value(), "replay needs a file");

    const GameContent content(folder);
    auto record = PersistentGameState::FromJson(ReadFile(*file));
    const int entries = std::min(record.ActionLog.Size(), plan.Cut.value_or(Highest));
    return Report(ReplayGame(content.Setup(), std::move(record), plan), entries, environment);
}

/// What is wrong with a lesson's prepared position: it must replay to its end with every hash as it was saved.
std::optional<std::string> ReplayLesson(const Tutorials::TutorialAsset& lesson, const std::filesystem::path& lessons,
                                        const GameContent& content)
{
    try
    {
        const Outcome outcome =
            ReplayGame(content.Setup(), PersistentGameState::FromJson(ReadFile(lessons / lesson.SaveFile)));
        if (outcome.FirstMismatch)
            return fmt::format("The lesson \"{}\" starts from a position whose hash differs at {}", lesson.Name,
                               NameEntry(outcome.Record, *outcome.FirstMismatch));
        if (!outcome.WentLive && (outcome.End == Ending::Failed || outcome.End == Ending::Stalled))
            return fmt::format("The lesson \"{}\" starts from a position that does not replay: {}", lesson.Name,
                               outcome.Problem);
    }
    catch (const std::exception& refusal)
    {
        return fmt::format("The lesson \"{}\" starts from a position that cannot be read: {}", lesson.Name,
                           refusal.what());
    }
    return std::nullopt;
}

std::vector<std::string> FaultsOf(const std::filesystem::path& assets)
{
    try
    {
        const GameContent content(assets / "rules");
        const Texts texts = ReadTexts(assets / "locale" / "en");
        std::vector<std::string> faults = AuditContent(content, texts);
        const std::filesystem::path lessons = assets / "tutorials";
        if (!std::filesystem::exists(lessons / "order.json"))
            return faults;
        for (const Tutorials::TutorialAsset& lesson : Tutorials::ReadLessons(lessons))
        {
            std::ranges::move(Tutorials::CheckLesson(lesson, content), std::back_inserter(faults));
            for (const std::string& key : Tutorials::TextKeysOf(lesson))
                if (!texts.contains(key))
                    faults.push_back(
                        fmt::format("The lesson \"{}\" shows the text \"{}\", which is missing", lesson.Name, key));
            if (!lesson.SaveFile.empty())
                if (auto fault = ReplayLesson(lesson, lessons, content))
                    faults.push_back(std::move(*fault));
        }
        return faults;
    }
    catch (const DataError& refusal)
    {
        return {refusal.what()};
    }
}

/// The seat and the node of each "place" line, and the seed.
PersistentGameState ReadScript(const std::string& text, const GameContent& content)
{
    PersistentGameState record;
    GameConfig& config = record.Config;
    config.GameType = GameConfig::eGameType::Tutorial;
    for (int seat = 0; seat < SeatCount; ++seat)
        config.Players[seat] = {.Type = seat == MorvaneSeat ? PlayerType::AI : PlayerType::Human};

    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command))
            continue;
        if (command == "seed")
        {
            Require<DataError>(static_cast<bool>(words >> config.Seed), "Line {} gives no seed", number);
            continue;
        }
        int seat = 0;
        std::string city;
        Require<DataError>(command == "place" && words >> seat && std::getline(words >> std::ws, city),
                           "Line {} is neither \"seed N\" nor \"place SEAT CITY\"", number);
        Require<DataError>(seat >= 0 && seat < SeatCount, "Line {} names no seat", number);
        const auto& locations = content.Map().Locations;
        const auto found = std::ranges::find(locations, city, &LocationData::Name);
        Require<DataError>(found != locations.end(), "Line {} names \"{}\", which is no city", number, city);
        // A node's number is one more than its place in the map's list; 0 is nowhere.
        const int node = static_cast<int>(found - locations.begin()) + 1;
        if (seat == MorvaneSeat)
            record.ActionLog.Enqueue(std::make_shared<MorvanePlacementAction>(seat, node));
        else
            record.ActionLog.Enqueue(std::make_shared<HunterPlacementAction>(seat, node));
    }
    return record;
}

ExitCode Prepare(Arguments& arguments, const Environment& environment)
{
    const auto folder = TakeContentFolder(arguments, environment);
    const auto script = arguments.TakeOperand();
    arguments.RequireNoneLeft();
    Require<UsageError>(script.has_value(), "prepare needs a script");

    const GameContent content(folder);
    const std::filesystem::path path(*script);
    const Outcome outcome = ReplayGame(content.Setup(), ReadScript(ReadFile(path), content));
    if (outcome.FirstMismatch || (outcome.End != Ending::LogRanOut && !outcome.IsFinished()))
    {
        environment.Out << fmt::format("The script does not make a position that replays. {}\n", outcome.Problem);
        return ExitCode::FoundFault;
    }
    const std::filesystem::path save =
        environment.Assets / "tutorials" / "saves" / path.filename().replace_extension(".cvk");
    std::filesystem::create_directories(save.parent_path());
    WriteFileSafely(save, outcome.Record.ToJson());
    environment.Out << fmt::format("Wrote {} entries to {}\n", outcome.Record.ActionLog.Size(), save.string());
    return ExitCode::AllIsWell;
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
    if (arguments.TakeFlag("--help") || arguments.TakeFlag("-h"))
    {
        environment.Out << Help;
        return ExitCode::AllIsWell;
    }

    const auto command = arguments.TakeOperand();
    if (command == "play")
        return Play(arguments, environment);
    if (command == "replay")
        return Replay(arguments, environment);
    if (command == "check")
        return Check(arguments, environment);
    if (command == "prepare")
        return Prepare(arguments, environment);
    Fail<UsageError>("the command is play, replay, check or prepare");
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
        environment.Err << fmt::format("crovask-sim: {}. See --help.\n", mistake.what());
    }
    catch (const std::exception& refusal)
    {
        environment.Err << fmt::format("crovask-sim: refused. {}\n", refusal.what());
    }
    return ExitCode::Refused;
}
}
