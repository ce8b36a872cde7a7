#pragma once

// Whole games on the virtual clock, as fast as they will run. Whatever goes wrong inside one is reported, not thrown.

#include "controller/log/persistent_game_state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Crovask::Core
{
class GameSetupData;
}

namespace Crovask::Sim
{
inline constexpr Core::AdvancedRules AllOptionalRules{
    .PowerCardsConfig = Core::AdvancedRules::PowerCards::All, .RumourTokens = true, .Lairs = true};

struct GameOptions
{
    /// Seeds both the game and the computer's chance, so it fixes the whole log.
    int Seed = 1;
    Core::AdvancedRules Rules{};
    int SaveVersion = Core::PersistentGameState::CurrentSaveVersion;
    int HunterDifficulty = 0;
    int MorvaneDifficulty = 0;
};

struct ReplayPlan
{
    /// Replays only this many entries.
    std::optional<int> Cut{};
    /// Where the log runs out, the computer takes every seat and plays on.
    bool Finish = false;
    /// Told of each action once it has run, so of an answer before the action that asked for it.
    std::function<void(const Core::IGameAction&, const Core::GameState&)> OnAction{};
};

enum class Ending
{
    HuntersWon,
    MorvaneWon,
    /// A replay came to the end of its log, and was not to play on.
    LogRanOut,
    /// The game waits for something that will never come, or goes round in circles.
    Stalled,
    /// The game threw, or logged an error.
    Failed,
};

struct Outcome
{
    bool IsFinished() const { return End == Ending::HuntersWon || End == Ending::MorvaneWon; }

    Ending End = Ending::Failed;
    /// Why it stalled or failed.
    std::string Problem;
    /// The log was used up, so whatever went wrong was not its fault.
    bool WentLive = false;
    /// The first entry whose stored hash a replay did not reproduce.
    std::optional<int> FirstMismatch;
    int Days = 0;
    std::uint32_t FinalHash = 0;
    Core::PersistentGameState Record;
};

/// Five computer seats play a new game.
Outcome PlayGame(const Core::GameSetupData& setup, const GameOptions& options);

/// Replays a record and compares its hashes, whatever its save version.
Outcome ReplayGame(const Core::GameSetupData& setup, Core::PersistentGameState record, const ReplayPlan& plan = {});

/// How the replay of a whole game differs from the game as it was played; none when it does not.
std::optional<std::string> FindDifference(const Outcome& played, const Outcome& replayed);

/// Names an entry of a log, such as "entry 12 (PassAction:1)".
std::string NameEntry(const Core::PersistentGameState& record, int index);

/// Where two machines' logs of one game part, up to the shorter's end: at an entry that differs, or at a hash. A hash
/// of 0 belongs to an action that was still under way when its machine left the game, and parts from none.
std::optional<std::string> Parting(const Core::PersistentGameState& first, const Core::PersistentGameState& second);

/// What a machine had to go on when its line to the room went down for the last time: the entries of its log, and the
/// room's messages that had reached it and that it had not yet taken. Each message gives at most one entry.
struct LastLineDown
{
    int Logged = 0;
    int Waiting = 0;
};

/// Whether a machine logged more after its line went down for good than what the room had sent it by then: then it
/// applied what the relay never echoed. A log longer than another machine's is no sign of it, since a relay that stops
/// may get its last messages to some members and not to others.
std::optional<std::string> PlayedOnAlone(const Core::PersistentGameState& record, const LastLineDown& lineDown);
}
