#include "playtest/tally.h"

namespace Crovask::Playtest
{
std::string Tally::ToJson() const
{
    return fmt::format(
        R"({{"games": {}, "finished": {}, "stuck": {}, "leaks": {}, "errors": {}, "replay_mismatches": {}}})", Games,
        Finished, Stuck, Leaks, Errors, ReplayMismatches);
}

/// A game that was broken off may stand in the middle of an action, so only its entries' hashes are compared.
std::optional<std::string> CheckReplay(const GameContent& content, const Sim::Outcome& played)
{
    const Sim::Outcome replayed =
        Sim::ReplayGame(content.Setup(), Core::PersistentGameState::FromJson(played.Record.ToJson()));
    const bool isSoundSoFar = !played.IsFinished() && !replayed.FirstMismatch && replayed.WentLive;
    return isSoundSoFar ? std::nullopt : Sim::FindDifference(played, replayed);
}
}
