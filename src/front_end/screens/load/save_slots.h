#pragma once

#include "app/storage/save_game_utils.h"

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

/// The newest first. Finished games are left out, and so, with a warning, are files that cannot be read.
std::vector<GameInProgress> ListGamesInProgress(CvkSaveGameUtils& saves);

/// Prepares the hand-over for a new game: the lowest slot that none of these games holds, or none.
void FindFirstAvailableSlot(const std::vector<GameInProgress>& games, GameConfigManagementService& handOver);
}
