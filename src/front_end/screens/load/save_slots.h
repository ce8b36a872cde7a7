#pragma once

#include "app/storage/save_game_utils.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// What the menus make of the files in the saves folder.

namespace Crovask::FrontEnd
{
class CvkSaveGameUtils;
class GameConfigManagementService;

struct GameInProgress
{
    Core::PersistentGameState State;
    App::SaveFileInfo File;
    /// Its folder, such as "3/".
    std::string Slot;
    /// Earlier saves of the same game, left by a run that ended between a write and the deletion that follows it.
    std::vector<App::SaveFileInfo> Superseded{};
};

/// 3 for "3/"; nothing for any folder but the slots "0/" to "8/".
std::optional<int> SlotNumber(std::string_view slot);

/// Every file that may be a save. A public build looks in the slots only.
std::vector<App::SaveFileInfo> ListSaveFiles(CvkSaveGameUtils& saves);

/// The games that a list of saves holds, gathered one save at a time, the newest first.
class GamesInProgress
{
public:
    /// A save of a game already listed, in the same slot, is one of its superseded saves.
    void Add(Core::PersistentGameState state, App::SaveFileInfo file, std::string slot);

    /// Finished games are left out.
    const std::vector<GameInProgress>& Listed() const { return _listed; }
    std::vector<GameInProgress>& Listed() { return _listed; }

private:
    std::vector<GameInProgress> _listed;
    /// Kept for the saves that they supersede.
    std::vector<GameInProgress> _finished;
};

/// The newest first. Finished games are left out, and so, with a warning, are files that cannot be read.
std::vector<GameInProgress> ListGamesInProgress(CvkSaveGameUtils& saves);

/// Reads the saves on a thread of its own, the newest first, so that a list of them can show before the last is read.
/// What it reads is handed over on the caller's thread, as the same games `ListGamesInProgress` would give.
class SaveReading
{
public:
    using Reader = std::function<Core::PersistentGameState(const App::SaveFileInfo&)>;

    /// Lists the files at once; `read` reads one (the saves' own reading by default).
    explicit SaveReading(CvkSaveGameUtils& saves, Reader read = {});
    /// Stops after the file that is being read.
    ~SaveReading();
    SaveReading(const SaveReading&) = delete;
    SaveReading& operator=(const SaveReading&) = delete;

    /// Adds what has been read since the last call, warning of each file that cannot be read. True once every file
    /// has been added.
    bool TakeInto(GamesInProgress& games);

    /// Waits until the newest file is read, or there is none.
    void AwaitFirst() { AwaitRead(1); }
    /// Waits until that many files are read, or all of them.
    void AwaitRead(std::size_t count);
    /// Waits for every file.
    void AwaitAll();

private:
    struct Read
    {
        App::SaveFileInfo File;
        std::string Slot;
        std::optional<Core::PersistentGameState> State;
        std::string Failure;
    };

    void ReadAll(const std::stop_token& stop, const Reader& read);

    std::vector<App::SaveFileInfo> _files;
    std::size_t _taken = 0;
    std::vector<std::string> _slots;

    std::mutex _lock;
    std::condition_variable _readOne;
    std::vector<Read> _read;
    std::size_t _readCount = 0;

    /// Last, so that it ends before what it fills goes.
    std::jthread _worker;
};

/// Prepares the hand-over for a new game: the lowest slot that none of these games holds, or none.
void FindFirstAvailableSlot(const std::vector<GameInProgress>& games, GameConfigManagementService& handOver);
}
