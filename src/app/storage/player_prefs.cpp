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

PlayerPrefsContainer& IPlayerPrefs::Entry(std::string_view key)
{
    const auto found = std::ranges::find(_playerPrefs, key, &Entries::value_type::first);
    return found == _playerPrefs.end() ? _playerPrefs.emplace_back(key, PlayerPrefsContainer()).second : found->second;
}

DefaultPlayerPrefs::DefaultPlayerPrefs(const std::filesystem::path& folder) : _file(folder / "preferences.json")
{
    try
    {
        if (!std::filesystem::exists(_file))
            return;
        _onDisk = ReadFile(_file);
        _playerPrefs = ReadJson<Entries>(_onDisk, {.Source = _file.filename()});
    }
    catch (const std::runtime_error& error)
    {
        Log::Warning("Failed to load file: {}", error.what());
    }
}

void DefaultPlayerPrefs::Save()
{
    try
    {
        std::string text = WriteJson(_playerPrefs, {.Style = Dialect::Content});
        if (text == _onDisk)
            return;
        WriteFileSafely(_file, text);
        _onDisk = std::move(text);
    }
    catch (const std::runtime_error& error)
    {
        Log::Error("{}", error.what());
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
