/*
 * Runs a whole game without a scene, in long frames, until it ends, its log runs out or something
 * halts it, and collects the ending, hashes and record. PlayGame is the replay of an empty log
 * that AI seats then carry on, so playing and replaying share one path through ReplayGame and
 * Simulation::Run. Stalls, logged errors and reported failures all meet in Halt, which ends the
 * stepping loop. The functions at the end compare outcomes or logs and name the entry where they
 * part.
 */
#include "sim/simulation.h"

#include "ai/chance.h"
#include "controller/game_controller.h"
#include "controller/game_controller_runner.h"
#include "controller/null_ui_delegate.h"
#include "runtime/completion_source.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "state/game_state.h"

namespace Crovask::Sim
{
using namespace Core;

namespace
{
/// Longer than any walk or pause, so that each takes one frame.
constexpr Seconds FrameTime{60};
/// Both are many times what the longest sound game needs.
constexpr int MaxIdleFrames = 1'000;
// Comes on top of the entries that a record brings along: one with 500 is halted once its log
// exceeds 20'500.
constexpr int MaxNewActions = 20'000;

/// Hosts one game in place of a scene.
class Simulation final : IGameHost, IGameObserver
{
public:
    Simulation(const GameSetupData& setup, int chanceSeed, const ReplayPlan& plan)
        : _plan(plan),
          _chance(static_cast<std::uint64_t>(chanceSeed)),
          _runner(setup, NullUIDelegate::Instance(), {.Chance = &_chance, .Host = this, .Statistics = this})
    {
        _subscriptions += GameControllerRunner::OnGameLoadCompleted.Subscribe(this, &Simulation::OnLogRanOut);
        _subscriptions += Log::Listen(
            Log::Level::Error, [this](Log::Level, std::string_view line) { Halt(Ending::Failed, std::string(line)); });
    }

    Outcome Run(PersistentGameState record)
    {
        const int maxActions = record.ActionLog.Size() + MaxNewActions;
        try
        {
            _runner.Run(std::move(record), {.HashMode = HashLoadMode::CheckEveryVersion});
        }
        catch (const std::exception& refusal)
        {
            return {.End = Ending::Failed, .Problem = refusal.what()};
        }

        StepToEnd(maxActions);
        const GameState& state = _runner.State();
        // Less than full influence reads as a win for the hunters. That holds because StepToEnd
        // halts a game that ended without a winner, and a halt takes precedence below.
        const Ending victory = state.Influence >= GameConfig::MAX_INFLUENCE ? Ending::MorvaneWon : Ending::HuntersWon;
        // Initializers run in the order written, so the state and hashes are read before
        // TakeRecord takes the record away.
        return {.End = _halted.value_or(victory),
                .Problem = _problem,
                .WentLive = !state.Preloading,
                .FirstMismatch = _runner.Controller().Pipeline().FirstHashMismatch(),
                .Days = state.Turn.DayNum,
                .FinalHash = state.GetHash(),
                .Record = _runner.TakeRecord()};
    }

private:
    void StepToEnd(int maxActions)
    {
        const GameActionLog& log = _runner.PersistentState().ActionLog;
        int idleFrames = 0;
        while (_runner.IsRunning() && !_halted)
        {
            const int position = log.LogPosition();
            _scheduler.Step(FrameTime);
            // Any progress in the log sets the count back to 0, so it takes 1'001 frames in a row
            // without any to stall.
            idleFrames = log.LogPosition() == position ? idleFrames + 1 : 0;
            if (idleFrames > MaxIdleFrames)
                Stall("nothing happens");
            else if (log.Size() > maxActions)
                Stall("there is no end in sight");
        }
        // Matters when the runner stopped by itself; after an earlier halt this call changes
        // nothing.
        if (!_runner.Controller().EndGameCriteriaMet())
            Halt(Ending::Failed, "The game ended without a winner");
    }

    void Stall(std::string_view symptom)
    {
        const PersistentGameState& record = _runner.PersistentState();
        const Turn& turn = _runner.State().Turn;
        // Names the entry before the log's position; at position 0 that is -1, which NameEntry
        // calls the start.
        Halt(Ending::Stalled, fmt::format("On day {} ({}) {} after {}", turn.DayNum, EnumName(turn.Phase), symptom,
                                          NameEntry(record, record.ActionLog.LogPosition() - 1)));
    }

    /// The first reason stands.
    void Halt(Ending ending, std::string problem)
    {
        if (_halted)
            return;
        _halted = ending;
        _problem = std::move(problem);
    }

    Task<> OnLogRanOut()
    {
        // A log that already reaches the end of the game is no halt, even without Finish.
        if (!_plan.Finish && !_runner.Controller().EndGameCriteriaMet())
        {
            Halt(Ending::LogRanOut, {});
            // A task that never completes holds the game at this point, while _halted lets
            // StepToEnd leave its loop.
            return _never.Wait();
        }
        // Seats that people held in the record go to the AI too, so that nobody is waited for.
        for (int seat = 0; seat < SeatCount; ++seat)
            _runner.Controller().ReassignSeat(seat, PlayerType::AI);
        return Task<>::Completed();
    }

    void ReportFailure(const std::string& message) override { Halt(Ending::Failed, message); }
    void LeaveGame(GameEvents::ExitMode) override {}
    void ReloadGame(const std::filesystem::path&) override {}

    void Init(GameState&, GameController&) override {}
    Task<bool> CanQueueAction(ActionPtr) override { return Task<bool>::FromResult(true); }

    void ProcessAction(const IGameAction& action) override
    {
        if (_plan.OnAction)
            _plan.OnAction(action, _runner.State());
    }

    // Not owned: the caller's plan must last until Run has returned.
    const ReplayPlan& _plan;
    Scheduler _scheduler;
    // Declared before _runner, which is given its address and is destroyed first.
    AI::SeededChance _chance;
    CompletionSource<> _never;
    std::optional<Ending> _halted;
    std::string _problem;
    GameControllerRunner _runner;
    Subscriptions _subscriptions;
};

GameActionLog FirstEntries(const GameActionLog& log, int count)
{
    PostmortemActionLog cut;
    // The clamp keeps the range within the log: of 40 entries, a count of 100 takes 40 and one of
    // -5 takes none.
    cut.SetActions({log.Actions().begin(), log.Actions().begin() + std::clamp(count, 0, log.Size())});
    return cut;
}
}

Outcome PlayGame(const GameSetupData& setup, const GameOptions& options)
{
    PersistentGameState record;
    record.SaveVersion = options.SaveVersion;
    record.Config.Seed = options.Seed;
    record.Config.AdvancedRules = options.Rules;
    // Fills all seats alike first; the next line then overrides the one that differs, so their
    // order matters.
    record.Config.Players.fill({.Type = PlayerType::AI, .AIDifficultyIndex = options.HunterDifficulty});
    record.Config.Players[MorvaneSeat].AIDifficultyIndex = options.MorvaneDifficulty;
    return ReplayGame(setup, std::move(record), {.Finish = true});
}

Outcome ReplayGame(const GameSetupData& setup, PersistentGameState record, const ReplayPlan& plan)
{
    if (plan.Cut)
        record.ActionLog = FirstEntries(record.ActionLog, *plan.Cut);
    // As in the game, a save from a room is resumed on one machine.
    if (record.Config.GameType == GameConfig::eGameType::Network)
        record.Config.GameType = GameConfig::eGameType::Local;

    Simulation simulation(setup, record.Config.Seed, plan);
    return simulation.Run(std::move(record));
}

std::optional<std::string> FindDifference(const Outcome& played, const Outcome& replayed)
{
    if (replayed.FirstMismatch)
        return fmt::format("The hash differs at {}", NameEntry(played.Record, *replayed.FirstMismatch));
    if (replayed.End != played.End)
        return fmt::format("The replay ends as {}. {}", EnumName(replayed.End), replayed.Problem);
    if (replayed.FinalHash != played.FinalHash || replayed.Days != played.Days ||
        replayed.Record.ActionLog.Size() != played.Record.ActionLog.Size())
        return "The replay ends in another position";
    return std::nullopt;
}

std::string NameEntry(const PersistentGameState& record, int index)
{
    if (index < 0)
        return "the start";
    // An index past the end of the log throws, as at() checks it.
    const ActionPtr& action = record.ActionLog.Actions().at(static_cast<std::size_t>(index)).Action;
    return fmt::format("entry {} ({})", index, action->ToString());
}

std::optional<std::string> Parting(const PersistentGameState& first, const PersistentGameState& second)
{
    const auto& a = first.ActionLog.Actions();
    const auto& b = second.ActionLog.Actions();
    // Looks only at the entries that both logs have, so logs of 120 and 125 entries that agree on
    // the first 120 do not part.
    for (std::size_t index = 0; index < std::min(a.size(), b.size()); ++index)
    {
        const int at = static_cast<int>(index);
        if (a[index].Action->ToString() != b[index].Action->ToString())
            return fmt::format("{} against {}", NameEntry(first, at), NameEntry(second, at));
        const std::uint32_t one = a[index].ResultingHash;
        const std::uint32_t other = b[index].ResultingHash;
        // A hash of 0 on either side is passed over, and the actions alone decide.
        if (one != 0 && other != 0 && one != other)
            return fmt::format("the hash after {}", NameEntry(first, at));
    }
    return std::nullopt;
}

std::optional<std::string> PlayedOnAlone(const PersistentGameState& record, const LastLineDown& lineDown)
{
    const int logged = record.ActionLog.Size();
    // With 200 logged and 3 waiting, 203 entries are still accounted for by the room, and the
    // 204th is not.
    if (logged <= lineDown.Logged + lineDown.Waiting)
        return std::nullopt;
    return fmt::format("it logged {} entries, where its line went down after {} with {} of the room's messages still "
                       "to take",
                       logged, lineDown.Logged, lineDown.Waiting);
}
}
