#include "front_end/screens/load/save_slots.h"

#include "app/platform/build_version.h"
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

std::optional<Core::PersistentGameState> TryLoadGame(CvkSaveGameUtils& saves, const App::SaveFileInfo& file)
{
    const std::string name = saves.GetSlot(file) + file.Name();
    try
    {
        return saves.LoadGame(name, saves.LocalSavesDataPath());
    }
    catch (const std::exception& error)
    {
        Log::Warning("save file {} is bad:\n{}", name, error.what());
        return std::nullopt;
    }
}

bool IsFinished(const GameInProgress& game)
{
    const auto& entries = game.State.ActionLog.Actions();
    return !entries.empty() && dynamic_cast<const Core::GameActions::GameOverMarker*>(entries.back().Action.get());
}
}

std::optional<int> SlotNumber(std::string_view slot)
{
    // Each slot has the one name, so that no slot can be listed twice.
    for (int number = 0; number < SlotCount; ++number)
    {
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
        if (!slot.empty() && std::ranges::find(ignored, slot) == ignored.end())
        {
            Log::Warning("Ignored the saves folder \"{}\": only 0 to {} are slots", Printable(slot), SlotCount - 1);
            ignored.push_back(slot);
        }
        return true;
    });
    return files;
}

std::vector<GameInProgress> ListGamesInProgress(CvkSaveGameUtils& saves)
{
    // A file's name starts with the time of its writing.
    std::vector<App::SaveFileInfo> files = ListSaveFiles(saves);
    std::ranges::sort(files, std::greater{}, &App::SaveFileInfo::Name);

    std::vector<GameInProgress> games;
    for (const App::SaveFileInfo& file : files)
    {
        std::optional<Core::PersistentGameState> state = TryLoadGame(saves, file);
        if (!state)
            continue;
        const std::string slot = saves.GetSlot(file);
        const auto newer = std::ranges::find_if(games, [&](const GameInProgress& game) {
            return SlotNumber(slot) && game.Slot == slot && game.State.Config.Seed == state->Config.Seed;
        });
        if (newer != games.end())
            newer->Superseded.push_back(file);
        else
            games.push_back({std::move(*state), file, slot});
    }
    std::erase_if(games, IsFinished);
    return games;
}

void FindFirstAvailableSlot(const std::vector<GameInProgress>& games, GameConfigManagementService& handOver)
{
    int slot = 0;
    while (std::ranges::count(games, fmt::format("{}/", slot), &GameInProgress::Slot) > 0)
        ++slot;
    handOver.CurrentSlot = slot < SlotCount ? std::to_string(slot) : "";
    handOver.TakeCurrentSlotPreviousSave();
}
}
