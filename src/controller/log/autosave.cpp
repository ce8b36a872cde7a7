/*
 * Gathers save requests into one write. `Request` raises a flag and starts a task that calls
 * `Flush` at the end of the frame; `Flush` lowers the flag, so an earlier direct call leaves that
 * task nothing to write.
 */
#include "controller/log/autosave.h"

#include "controller/game_services.h"
#include "controller/log/persistent_game_state.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"

namespace Crovask::Core
{
void Autosave::Request()
{
    if (_services.CurrentSlot.empty() || std::exchange(_requested, true))
        return;
    _scope.Run([this] { return FlushAtEndOfFrame(); }).Forget();
}

Task<> Autosave::FlushAtEndOfFrame()
{
    co_await EndOfFrame();
    Flush();
}

void Autosave::Flush()
{
    // The request is spent even if the save below fails: `LastSave` then keeps its file, and
    // another try needs a new `Request`.
    if (!std::exchange(_requested, false) || _closed)
        return;
    const auto written = SaveGame(_services.CurrentSlot);
    if (!written)
        return;
    // Files are named by the clock, so two saves in quick succession can be one file.
    if (LastSave && LastSave != written)
        _services.Saves->DeleteGame(*LastSave);
    LastSave = written;
}

void Autosave::DeleteLastSave()
{
    // Closed first, so that a flush still waiting for its frame to end writes no new file after
    // the deletion.
    Close();
    if (const auto last = std::exchange(LastSave, std::nullopt); last && _services.Saves)
        _services.Saves->DeleteGame(*last);
}

std::optional<std::filesystem::path> Autosave::SaveGame(const std::string& subfolder)
{
    if (!_services.Saves)
    {
        Log::Warning("Attempted to save a game without providing the SaveGameUtils to GameController");
        return std::nullopt;
    }
    if (_record.Config.GameType == GameConfig::eGameType::Tutorial)
        return std::nullopt;
    return _services.Saves->SaveGameWithScreenshot(_record, subfolder);
}
}
