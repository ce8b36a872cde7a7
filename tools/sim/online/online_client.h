#pragma once

#include "controller/log/persistent_game_state.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Crovask::Core
{
class GameSetupData;
}

namespace Crovask::Sim::Online
{
/// One machine of an online computer game, without a window: it connects to the relay, meets the others in a soak
/// room, and plays the seats that the room's leader gives it, until the game ends on it.
struct ClientOptions
{
    /// Such as "ws://127.0.0.1:7480".
    std::string Server;
    int Room = 0;
    /// How many machines the game waits for before it starts.
    int Clients = 2;
    /// Tells the machines' names and computer chances apart.
    int Index = 0;
    int Seed = 1;
    Core::AdvancedRules Rules{};
    int SaveVersion = Core::PersistentGameState::CurrentSaveVersion;
    /// Milliseconds a member of the started game is kept while away.
    int MemberTimeToLive = 15000;
    /// Once the log holds this many entries, the connection breaks, and the machine must come back.
    std::optional<int> DropAt;
    /// Once the log holds this many entries, the process is killed outright.
    std::optional<int> KillAt;
    /// Once the log holds this many entries, the machine makes the file `MarkFile`, for whoever waits on the game.
    std::optional<int> MarkAt;
    std::filesystem::path MarkFile;
    /// The machine's data folder, where it keeps what it needs to come back into its seat if its process is lost. A
    /// machine started again on it while the room keeps the seat comes back into it.
    std::filesystem::path DataFolder;
    /// Seconds without a new entry after which the game counts as stuck.
    double StuckAfter = 60;
};

struct ClientReport
{
    void Describe(Archive& archive);

    bool Finished = false;
    /// The room lost this machine while it was being set up and began the game without it, as a room does.
    bool LeftOut = false;
    std::string Problem;
    /// How often this machine came back into the room.
    int Rejoins = 0;
    /// The machine was started again on the data folder of one that was lost, and came back into its seat.
    bool Resumed = false;
    /// The code of the notice that said the room was lost for good, which this machine left the game on; 0 if none.
    int Told = 0;
    /// When its line to the room went down for the last time in the game: the entries of its log then, and the room's
    /// messages that it had still to take; -1 and 0 when it was in the room at the end.
    int LoggedAtLastDrop = -1;
    int WaitingAtLastDrop = 0;
    /// The game as it stood when it ended, or when this machine gave up on it.
    Core::PersistentGameState Record;
};

/// Plays the game; the process must have a Qt application.
ClientReport RunClient(const Core::GameSetupData& setup, const ClientOptions& options);
}
