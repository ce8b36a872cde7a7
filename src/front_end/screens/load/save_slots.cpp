/*
 * Turns the files in the saves folder into games in progress, either in one go or on a worker
 * thread. Both ways go through the files from newest to oldest, and GamesInProgress relies on it:
 * the first save met stands for its game, and later ones are superseded. The worker passes its
 * results through `_read` under `_lock`, and TakeInto adds them on the caller's thread, so the
 * list of games needs no lock of its own.
 */
#include "front_end/screens/load/save_slots.h"

#include "app/platform/build_version.h"
#include "engine/background_work.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "runtime/text.h"
#include "state/log_markers.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
namespace
{
constexpr int SlotCount = GameConfigManagementService::MAX_SLOT_COUNT;

Core::PersistentGameState LoadGame(CvkSaveGameUtils& saves, const App::SaveFileInfo& file)
{
    return saves.LoadGame(saves.GetSlot(file) + file.Name(), saves.LocalSavesDataPath());
}

void WarnOfBadSave(const std::string& slot, const App::SaveFileInfo& file, std::string_view failure)
{
    Log::Warning("save file {} is bad:\n{}", slot + file.Name(), failure);
}

/// A file's name starts with the time of its writing.
std::vector<App::SaveFileInfo> NewestFirst(std::vector<App::SaveFileInfo> files)
{
    // The name leaves out the slot, so the saves of all slots are ordered together by time.
    std::ranges::sort(files, std::greater{}, &App::SaveFileInfo::Name);
    return files;
}

bool IsFinished(const Core::PersistentGameState& state)
{
    const auto& entries = state.ActionLog.Actions();
    // The last action alone decides; an empty log has none to look at and counts as unfinished.
    return !entries.empty() && dynamic_cast<const Core::GameActions::GameOverMarker*>(entries.back().Action.get());
}
}

std::optional<int> SlotNumber(std::string_view slot)
{
    // Each slot has the one name, so that no slot can be listed twice.
    for (int number = 0; number < SlotCount; ++number)
    {
        // "3/" gives 3, but "3" and "03/" give nothing.
        if (slot == fmt::format("{}/", number))
            return number;
    }
    return std::nullopt;
}

std::vector<App::SaveFileInfo> ListSaveFiles(CvkSaveGameUtils& saves)
{
    std::vector<App::SaveFileInfo> files = saves.GetAvailableSaves(saves.LocalSavesDataPath());
    if (!App::BuildVersion::IsPublic())
        return files;
    std::vector<std::string> ignored;
    std::erase_if(files, [&](const auto& file) {
        const std::string slot = saves.GetSlot(file);
        if (SlotNumber(slot))
            return false;
        // A folder is named once, however many files it holds; files with an empty slot are
        // dropped without a word.
        if (!slot.empty() && std::ranges::find(ignored, slot) == ignored.end())
        {
            Log::Warning("Ignored the saves folder \"{}\": only 0 to {} are slots", Printable(slot), SlotCount - 1);
            ignored.push_back(slot);
        }
        return true;
    });
    return files;
}

void GamesInProgress::Add(Core::PersistentGameState state, App::SaveFileInfo file, std::string slot)
{
    const auto sameGame = [&](const GameInProgress& game) {
        // Outside the numbered slots no two saves are joined, so each is listed by itself, even
        // with the same seed.
        return SlotNumber(slot) && game.Slot == slot && game.State.Config.Seed == state.Config.Seed;
    };
    // The finished games are searched too: otherwise a save from before a game's end would bring
    // it back as one in progress.
    for (std::vector<GameInProgress>* games : {&_listed, &_finished})
    {
        if (const auto newer = std::ranges::find_if(*games, sameGame); newer != games->end())
        {
            newer->Superseded.push_back(std::move(file));
            return;
        }
    }
    std::vector<GameInProgress>& into = IsFinished(state) ? _finished : _listed;
    into.push_back({std::move(state), std::move(file), std::move(slot)});
}

std::vector<GameInProgress> ListGamesInProgress(CvkSaveGameUtils& saves)
{
    GamesInProgress games;
    for (const App::SaveFileInfo& file : NewestFirst(ListSaveFiles(saves)))
    {
        try
        {
            games.Add(LoadGame(saves, file), file, saves.GetSlot(file));
        }
        catch (const std::exception& error)
        {
            // A bad file costs only itself; the loop goes on to the next.
            WarnOfBadSave(saves.GetSlot(file), file, error.what());
        }
    }
    return std::move(games.Listed());
}

SaveReading::SaveReading(CvkSaveGameUtils& saves, Reader read) : _files(NewestFirst(ListSaveFiles(saves)))
{
    // The default reader holds `saves` by reference, so that must outlive the reading.
    if (!read)
        read = [&saves](const App::SaveFileInfo& file) { return LoadGame(saves, file); };
    // `_slots` runs parallel to `_files`. Both are complete before the worker starts and are not
    // changed later, so ReadAll can use them without the lock.
    for (const App::SaveFileInfo& file : _files)
        _slots.push_back(saves.GetSlot(file));
    // The warnings are given on this thread, in the files' order, as the games are taken.
    _worker = std::jthread([this, read = std::move(read), errand = std::make_unique<Engine::BackgroundWork::Errand>()](
                               const std::stop_token& stop) { ReadAll(stop, read); });
}

SaveReading::~SaveReading()
{
    // This only asks; the destructor of `_worker` then waits for the thread to end.
    _worker.request_stop();
}

void SaveReading::ReadAll(const std::stop_token& stop, const Reader& read)
{
    for (std::size_t index = 0; index < _files.size() && !stop.stop_requested(); ++index)
    {
        Read outcome{.File = _files[index], .Slot = _slots[index]};
        try
        {
            outcome.State = read(outcome.File);
        }
        catch (const std::exception& error)
        {
            // The failure travels as text to TakeInto. An exception that left the thread would end
            // the program.
            outcome.Failure = error.what();
        }
        {
            // The outcome and the count change under one lock, so whoever sees the new count also
            // finds the outcome.
            const std::scoped_lock holding(_lock);
            _read.push_back(std::move(outcome));
            ++_readCount;
        }
        _readOne.notify_all();
    }
}

bool SaveReading::TakeInto(GamesInProgress& games)
{
    std::vector<Read> taken;
    {
        const std::scoped_lock holding(_lock);
        // The lock is held for the swap alone, so the worker can go on while the games are added.
        taken.swap(_read);
    }
    for (Read& outcome : taken)
    {
        if (outcome.State)
            games.Add(std::move(*outcome.State), std::move(outcome.File), std::move(outcome.Slot));
        else
            WarnOfBadSave(outcome.Slot, outcome.File, outcome.Failure);
    }
    // Bad files count as well: with five files, one of them bad, this reaches 5 though only four
    // saves were added. With no files the first call returns true.
    _taken += taken.size();
    return _taken == _files.size();
}

void SaveReading::AwaitRead(std::size_t count)
{
    std::unique_lock holding(_lock);
    // `_readCount` counts from the start and is not lowered by TakeInto. Asking for 5 of 2 files
    // waits for 2, and with no files it returns at once.
    _readOne.wait(holding, [this, count] { return _readCount >= std::min(count, _files.size()); });
}

void SaveReading::AwaitAll()
{
    std::unique_lock holding(_lock);
    _readOne.wait(holding, [this] { return _readCount == _files.size(); });
}

void FindFirstAvailableSlot(const std::vector<GameInProgress>& games, GameConfigManagementService& handOver)
{
    int slot = 0;
    // With "0/", "1/" and "3/" held, this stops at 2. The slot of a game not in `games`, such as a
    // finished one, counts as free.
    while (std::ranges::count(games, fmt::format("{}/", slot), &GameInProgress::Slot) > 0)
        ++slot;
    // An empty string means that every slot is held, and LoadDialog::Play then asks before going
    // on.
    handOver.CurrentSlot = slot < SlotCount ? std::to_string(slot) : "";
    handOver.TakeCurrentSlotPreviousSave();
}
}
