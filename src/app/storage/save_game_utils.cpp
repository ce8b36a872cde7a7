/*
 * Stores each game state as a JSON file named by the time of saving, and finds it again by its
 * name or the start of it. Saving, loading, listing and deleting first let pending background
 * writes finish, so that they see the files complete. A failed save or deletion ends in a warning,
 * while a failed load reaches the caller.
 */
#include "app/storage/save_game_utils.h"

#include "app/platform/application.h"
#include "runtime/error.h"
#include "runtime/files.h"
#include "runtime/log.h"

#include <QDateTime>

#include <algorithm>

namespace Crovask::App
{
namespace
{
namespace fs = std::filesystem;

/// A folder that is missing or unreadable holds nothing.
std::vector<fs::path> EntriesOf(const fs::path& folder, fs::file_type type)
{
    std::vector<fs::path> entries;
    // With an error code, a folder that cannot be opened yields an end iterator, and the loop does
    // not run.
    std::error_code unreadable;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, unreadable))
    {
        if (entry.status(unreadable).type() == type)
            entries.push_back(entry.path());
    }
    // Directory iteration promises no order, and the search for the last save depends on one.
    std::ranges::sort(entries);
    return entries;
}
}

std::optional<std::string> SaveFileInfo::RelativePathFrom(const fs::path& directory) const
{
    const fs::path relative = FullName.lexically_relative(directory);
    // "/saves/a/x.json" seen from "/saves" gives "a/x.json"; seen from "/saves/b" it starts with
    // ".." and gives nothing.
    return relative.empty() || *relative.begin() == ".." ? std::nullopt : std::optional(relative.generic_string());
}

// The paths are joined as plain text, so each needs its own leading separator to name a folder
// inside the data folder.
SaveGameUtils::SaveGameUtils(std::string saveFileExtension, const std::string& localSavesPath,
                             const std::string& soakSavesPath)
    : _saveFileExtension(std::move(saveFileExtension)),
      _localSavesPath(Application::Current().PersistentDataPath.string() + localSavesPath),
      _soakSavesPath(Application::Current().PersistentDataPath.string() + soakSavesPath)
{}

std::optional<SaveFileInfo> SaveGameUtils::SaveGame(const Core::PersistentGameState& state, const fs::path& folder)
{
    FinishPendingWrites();
    const fs::path path = MakeSavePath(state, folder);
    try
    {
        WriteFileSafely(path, state.ToJson());
    }
    catch (const std::runtime_error& error)
    {
        Log::Warning("{}", error.what());
        return std::nullopt;
    }
    Log::Info("Saved data out to: {}", path.string());
    return SaveFileInfo{path};
}

Core::PersistentGameState SaveGameUtils::LoadGame(const std::string& gameName, const fs::path& folder)
{
    FinishPendingWrites();
    fs::path path = folder / (gameName.ends_with(_saveFileExtension) ? gameName : gameName + _saveFileExtension);
    if (!fs::exists(path))
    {
        const std::vector<SaveFileInfo> saves = GetAvailableSaves(folder);
        // Searched from the back, where the folder's own files stand. The newest match there wins,
        // even over a later one in a sub-folder.
        const auto last = std::find_if(saves.rbegin(), saves.rend(),
                                       [&](const auto& save) { return save.Name().starts_with(gameName); });
        Require(last != saves.rend(), "Could not find file starting with {}", gameName);
        path = last->FullName;
    }
    Core::PersistentGameState state = Core::PersistentGameState::FromJson(ReadFile(path));
    // The hook receives the name that was asked for, which may be only the start of the file's
    // name.
    PostProcess(state, gameName);
    return state;
}

std::vector<SaveFileInfo> SaveGameUtils::GetAvailableSaves(const fs::path& folder)
{
    // LoadGame can come here after its own call, so an override must bear being called twice in a
    // row.
    FinishPendingWrites();
    std::error_code readOnly;
    fs::create_directories(folder, readOnly);

    // Only one level down is searched; files in deeper folders are not listed.
    std::vector<fs::path> folders = EntriesOf(folder, fs::file_type::directory);
    folders.push_back(folder);
    std::vector<SaveFileInfo> saves;
    for (const fs::path& searched : folders)
    {
        for (const fs::path& file : EntriesOf(searched, fs::file_type::regular))
        {
            // A ".tmp" is the draft of a write that never finished.
            if (file.extension() != ".meta" && file.extension() != ".tmp")
                saves.push_back({file});
        }
    }
    return saves;
}

void SaveGameUtils::DeleteGame(const SaveFileInfo& file)
{
    FinishPendingWrites();
    std::error_code error;
    fs::remove(file.FullName, error);
    if (error)
        Log::Warning("Cannot delete {}: {}", file.FullName.string(), error.message());
}

fs::path SaveGameUtils::MakeSavePath(const Core::PersistentGameState& state, const fs::path& folder) const
{
    return folder / (MakeFileName(state) + _saveFileExtension);
}

std::string SaveGameUtils::MakeFileName(const Core::PersistentGameState&) const
{
    // Fixed widths with the largest unit first make the order of names that of time:
    // "2024-03-09-08-05-01.007" sorts before "2024-03-09-10-00-00.000".
    return QDateTime::currentDateTime().toString("yyyy-MM-dd-HH-mm-ss.zzz").toStdString();
}
}
