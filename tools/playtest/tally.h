#pragma once

#include "content/game_content.h"
#include "playtest/journal.h"
#include "sim/simulation.h"

#include <optional>
#include <string>

namespace Crovask::Playtest
{
/// Each fault's figure is that of the games in which it occurred.
struct Tally
{
    std::string ToJson() const;
    bool AllIsWell() const { return Stuck + Leaks + Errors + ReplayMismatches + UnevenEndings == 0; }

    int Games = 0;
    int Finished = 0;
    /// Games that every machine still there left by the notice that the game is over, back at the title screen.
    int ToldAtTitle = 0;
    /// The faults done, in games where they came before the end. The server counts as started again only when it came
    /// back while some machine was still in the game.
    int ServerStops = 0;
    int ServerRestarts = 0;
    int MachinesKilled = 0;
    int MachinesRevived = 0;
    int Stuck = 0;
    int Leaks = 0;
    int Errors = 0;
    int ReplayMismatches = 0;
    /// Games that the machines still there ended differently, or where a machine started again was not back in its
    /// seats.
    int UnevenEndings = 0;
};

/// How the game's save replays differently from the game as it was played; nothing when it replays alike.
std::optional<std::string> CheckReplay(const GameContent& content, const Sim::Outcome& played);

/// Replays the game as played, tells the journal when it replays otherwise, and says how the game ended.
void ReportOutcome(const GameContent& content, const Sim::Outcome& played, Journal& journal);
}
