/*
 * Holds the settings as a list of pairs searched by key, and loads and saves that list either as a
 * JSON file or through the storage. Setters change only the memory, and a save writes the list as
 * a whole. The file variant remembers the text last read or written, which lets it skip a save
 * that would change nothing.
 */
#include "app/storage/player_prefs.h"

#include "app/storage/storage.h"
#include "runtime/files.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::App
{
namespace
{
const std::string StorageFile = "playerPrefs";
}

void PlayerPrefsContainer::Describe(Archive& archive)
{
    // These names are what the saved files contain, so a renamed one no longer finds the values
    // stored under the old name.
    archive.Member("stringVal", stringVal);
    archive.Member("floatVal", floatVal);
    archive.Member("intVal", intVal);
}

void IPlayerPrefs::DeleteKey(std::string_view key)
{
    std::erase_if(_playerPrefs, [&](const auto& entry) { return entry.first == key; });
}

float IPlayerPrefs::GetFloat(std::string_view key, float defaultValue) const
{
    const PlayerPrefsContainer* entry = Find(key);
    // The default stands in for a missing key only, not for another type. After SetInt(key, 5),
    // GetFloat(key, 1) gives 0, the float slot's initial value.
    return entry ? entry->floatVal : defaultValue;
}

int IPlayerPrefs::GetInt(std::string_view key, int defaultValue) const
{
    const PlayerPrefsContainer* entry = Find(key);
    return entry ? entry->intVal : defaultValue;
}

std::string IPlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) const
{
    const PlayerPrefsContainer* entry = Find(key);
    return entry ? entry->stringVal.value_or("") : defaultValue;
}

const PlayerPrefsContainer* IPlayerPrefs::Find(std::string_view key) const
{
    const auto found = std::ranges::find(_playerPrefs, key, &Entries::value_type::first);
    return found == _playerPrefs.end() ? nullptr : &found->second;
}

void IPlayerPrefs::NoteFailedWrite(const std::string& reason)
{
    Log::Warning("{}", reason);
    if (!_firstFailedWrite)
        _firstFailedWrite = reason;
}

PlayerPrefsContainer& IPlayerPrefs::Entry(std::string_view key)
{
    const auto found = std::ranges::find(_playerPrefs, key, &Entries::value_type::first);
    // A new key goes to the end, so the list keeps the order in which keys were first set. The
    // reference holds only until the next key is added or deleted, since either can move the
    // entries.
    return found == _playerPrefs.end() ? _playerPrefs.emplace_back(key, PlayerPrefsContainer()).second : found->second;
}

DefaultPlayerPrefs::DefaultPlayerPrefs(const std::filesystem::path& folder) : _file(folder / "preferences.json")
{
    std::error_code unreachable;
    if (!std::filesystem::exists(_file, unreachable))
        return;
    try
    {
        _onDisk = ReadFile(_file);
    }
    catch (const std::runtime_error& error)
    {
        Log::Warning("Failed to load file: {}", error.what());
        return;
    }
    try
    {
        // One bad value costs only its own setting.
        _playerPrefs = ReadJsonMembers<PlayerPrefsContainer>(
            _onDisk, {.Source = _file.filename()},
            [](const std::string&, const DataError& error) { Log::Warning("Ignored a preference: {}", error.what()); });
    }
    catch (const DataError& error)
    {
        Log::Warning("Failed to load file: {}", error.what());
        // Moved aside because the next save would otherwise write over it.
        KeepUnreadableFile();
    }
}

void DefaultPlayerPrefs::KeepUnreadableFile()
{
    // The first free name, so that an earlier one kept so is not lost either.
    std::filesystem::path kept;
    std::error_code error;
    // The empty path forces the first round. If "preferences.json.unreadable" is taken, the next
    // name tried is "preferences.json.unreadable-2".
    for (int number = 1; kept.empty() || std::filesystem::exists(kept, error); ++number)
        kept = _file.string() + (number == 1 ? ".unreadable" : fmt::format(".unreadable-{}", number));
    std::filesystem::rename(_file, kept, error);
    if (error)
        return Log::Warning("Cannot keep {} as {}: {}", _file.string(), kept.string(), error.message());
    Log::Warning("Kept the unreadable {} as {}", _file.string(), kept.string());
    // Nothing is left under the usual name, so the next save must find a difference and write.
    _onDisk.clear();
}

void DefaultPlayerPrefs::Save()
{
    try
    {
        std::string text = WriteJson(_playerPrefs, {.Style = Dialect::Content});
        if (text == _onDisk)
            return;
        WriteFileSafely(_file, text);
        // Set only once the write has gone through; after a failure the old text stays, and the
        // next save tries again.
        _onDisk = std::move(text);
    }
    catch (const std::runtime_error& error)
    {
        // Only a warning: the game goes on with the settings it has, and an error during the boot would stop it.
        NoteFailedWrite(error.what());
    }
}

LocalStoragePlayerPrefs::LocalStoragePlayerPrefs(IStorage& storage) : _storage(storage)
{
    _playerPrefs = _storage.LoadDictionary<Entries>(StorageFile);
    Log::Info("loaded prefs file");
}

void LocalStoragePlayerPrefs::Save()
{
    _storage.SaveDictionary(_playerPrefs, StorageFile);
}
}
