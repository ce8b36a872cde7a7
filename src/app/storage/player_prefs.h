#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Crovask
{
class Archive;
}

namespace Crovask::App
{
class IStorage;

struct PlayerPrefsContainer
{
    void Describe(Archive& archive);

    std::optional<std::string> stringVal;
    float floatVal = 0;
    int intVal = 0;
};

/// The player's settings, by key. Changes reach the disk at `Save()`, which the application also calls when it is
/// suspended and when it quits. The two stores differ only in where they keep the file.
class IPlayerPrefs
{
public:
    virtual ~IPlayerPrefs() = default;

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    void DeleteKey(std::string_view key);
    virtual void Save() = 0;

    float GetFloat(std::string_view key, float defaultValue = 0) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    bool GetBool(std::string_view key, bool defaultValue) const { return GetInt(key, defaultValue ? 1 : 0) == 1; }

    void SetFloat(std::string_view key, float value) { Entry(key).floatVal = value; }
    void SetInt(std::string_view key, int value) { Entry(key).intVal = value; }
    void SetString(std::string_view key, std::string value) { Entry(key).stringVal = std::move(value); }
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

    /// Why the first save of this run failed, with the file's path; nothing while every save has gone through.
    const std::optional<std::string>& FirstFailedWrite() const { return _firstFailedWrite; }

protected:
    using Entries = std::vector<std::pair<std::string, PlayerPrefsContainer>>;

    void NoteFailedWrite(const std::string& reason);

    Entries _playerPrefs;

private:
    const PlayerPrefsContainer* Find(std::string_view key) const;
    PlayerPrefsContainer& Entry(std::string_view key);

    std::optional<std::string> _firstFailedWrite;
};

/// Keeps the preferences as "preferences.json" in the given folder. A setting that cannot be read is warned of and
/// left out; a file that cannot be read at all is warned of, kept beside as "preferences.json.unreadable", and reads as
/// empty.
class DefaultPlayerPrefs final : public IPlayerPrefs
{
public:
    explicit DefaultPlayerPrefs(const std::filesystem::path& folder);

    void Save() override;
    void DeleteAll() { _playerPrefs.clear(); }

private:
    void KeepUnreadableFile();

    std::filesystem::path _file;
    std::string _onDisk;
};

/// For consoles, which have no preference store: keeps them in the storage.
class LocalStoragePlayerPrefs final : public IPlayerPrefs
{
public:
    explicit LocalStoragePlayerPrefs(IStorage& storage);

    void Save() override;

private:
    IStorage& _storage;
};
}
