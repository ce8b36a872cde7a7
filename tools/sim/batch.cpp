/*
 * Plays games one at a time and tallies them. Play turns a game's record into JSON, counts its
 * ending and, if it finished, lets CheckReplay rebuild the game from that same JSON and compare. A
 * mismatch is counted on top of the win, which stays in the tally and in the median.
 */
#include "sim/batch.h"

#include "runtime/files.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace Crovask::Sim
{
namespace
{
// If run throws, total stays as it was, so a replay that is refused midway adds nothing to
// ReplaySeconds.
Outcome Timed(double& total, const std::function<Outcome()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome = run();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}
}

std::optional<std::string> Batch::Play(const GameOptions& options)
{
    const Outcome played = Timed(PlaySeconds, [&] { return PlayGame(_setup, options); });
    ++Games;
    Actions += played.Record.ActionLog.Size();

    const std::string save = played.Record.ToJson();
    if (_saves)
        WriteFileSafely(*_saves / fmt::format("{}.cvk", options.Seed), save);

    if (!played.IsFinished())
    {
        const bool stalled = played.End == Ending::Stalled;
        ++(stalled ? Stalled : Failed);
        return fmt::format("{}: {}", stalled ? "stalled" : "failed", played.Problem);
    }

    ++(played.End == Ending::HuntersWon ? HunterWins : MorvaneWins);
    _days.push_back(played.Days);
    const auto difference = CheckReplay(played, save);
    if (!difference)
        return std::nullopt;
    ++ReplayMismatches;
    return "does not replay: " + *difference;
}

// An exception from reading or replaying the save becomes the difference, so one bad save does not
// end the run.
std::optional<std::string> Batch::CheckReplay(const Outcome& played, const std::string& save)
{
    try
    {
        auto record = Core::PersistentGameState::FromJson(save);
        return FindDifference(played, Timed(ReplaySeconds, [&] { return ReplayGame(_setup, std::move(record)); }));
    }
    catch (const std::exception& refusal)
    {
        return refusal.what();
    }
}

double Batch::MedianDays() const
{
    if (_days.empty())
        return 0;
    std::vector<int> days = _days;
    std::ranges::sort(days);
    // Days of 3, 5, 8 and 9 give indexes 1 and 2, hence 6.5; with an odd count both indexes are
    // the middle one.
    return (days[(days.size() - 1) / 2] + days[days.size() / 2]) / 2.0;
}

std::string Batch::ToJson() const
{
    return fmt::format(R"({{"games": {}, "finished": {}, "stalled": {}, "failed": {}, "replay_mismatches": {}, )"
                       R"("hunter_wins": {}, "morvane_wins": {}, "median_days": {}, "actions": {}, )"
                       R"("play_seconds": {:.3f}, "replay_seconds": {:.3f}}})",
                       Games, Finished(), Stalled, Failed, ReplayMismatches, HunterWins, MorvaneWins, MedianDays(),
                       Actions, PlaySeconds, ReplaySeconds);
}
}
