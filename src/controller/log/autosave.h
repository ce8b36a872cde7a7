#pragma once

#include "runtime/task.h"
#include "runtime/task_scope.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Crovask::Core
{
struct GameServices;
struct PersistentGameState;

/// Keeps exactly one up-to-date save in the game's slot. A file is deleted only once its successor has been written.
/// Tutorial games are never saved.
class Autosave
{
public:
    Autosave(PersistentGameState& record, const GameServices& services) : _record(record), _services(services) {}

    /// Saves at the end of the frame, when the screen shows it, and once for all the requests of that frame.
    void Request();
    /// Writes a requested save now.
    void Flush();
    /// No autosave is written from now on, not even one that has been requested.
    void Close() { _closed = true; }
    /// For a finished game: closes, and deletes the last autosave.
    void DeleteLastSave();

    /// Writes a save that later autosaves leave alone.
    std::optional<std::filesystem::path> SaveGame(const std::string& subfolder);

    /// The file that the next autosave replaces.
    std::optional<std::filesystem::path> LastSave;

private:
    Task<> FlushAtEndOfFrame();

    PersistentGameState& _record;
    const GameServices& _services;
    bool _requested = false;
    bool _closed = false;
    TaskScope _scope;
};
}
