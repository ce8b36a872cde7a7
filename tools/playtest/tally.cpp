/*
 * Turns the run's counters into one line of JSON, and checks a played game by replaying its record
 * and comparing the two outcomes.
 */
#include "playtest/tally.h"

#include "runtime/enum.h"

#include <iostream>

namespace Crovask::Playtest
{
std::string Tally::ToJson() const
{
    // Values fill the placeholders by position and all are ints, so a swapped pair would still
    // compile; doubled braces print as one.
    return fmt::format(
        R"({{"games": {}, "finished": {}, "told_at_title": {}, "server_stops": {}, "server_restarts": {}, )"
        R"("machines_killed": {}, "machines_revived": {}, "stuck": {}, "leaks": {}, "errors": {}, )"
        R"("replay_mismatches": {}, "uneven_endings": {}}})",
        Games, Finished, ToldAtTitle, ServerStops, ServerRestarts, MachinesKilled, MachinesRevived, Stuck, Leaks,
        Errors, ReplayMismatches, UnevenEndings);
}

/// A game that was broken off may stand in the middle of an action, so only its entries' hashes are compared.
std::optional<std::string> CheckReplay(const GameContent& content, const Sim::Outcome& played)
{
    // The record goes through JSON and back, so the replay starts from what a save would hold, not
    // from the live object.
    const Sim::Outcome replayed =
        Sim::ReplayGame(content.Setup(), Core::PersistentGameState::FromJson(played.Record.ToJson()));
    // A broken-off game with a mismatch, or whose replay never went live, still gets the full
    // comparison, as each finished one does.
    const bool isSoundSoFar = !played.IsFinished() && !replayed.FirstMismatch && replayed.WentLive;
    return isSoundSoFar ? std::nullopt : Sim::FindDifference(played, replayed);
}

void ReportOutcome(const GameContent& content, const Sim::Outcome& played, Journal& journal)
{
    if (const auto difference = CheckReplay(content, played))
        journal.Report(Fault::ReplayMismatch, *difference);
    std::cout << fmt::format("{} on day {}, after {} actions\n", played.IsFinished() ? EnumName(played.End) : "Left",
                             played.Days, played.Record.ActionLog.Size());
}
}
