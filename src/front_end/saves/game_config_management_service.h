#pragma once

#include "app/storage/save_game_utils.h"
#include "runtime/log.h"

#include <optional>
#include <string>

namespace Crovask::FrontEnd
{
/// A value that one scene leaves for the next. Taking it empties the slot, so no later scene finds a stale one.
template <class T>
class HandOverSlot
{
public:
    explicit HandOverSlot(const char* name) : _name(name) {}

    bool IsFull() const { return _value.has_value(); }
    std::optional<T> Take() { return std::exchange(_value, std::nullopt); }
    void Push(T value)
    {
        if (IsFull())
            Log::Warning("Replacing unread {}", _name);
        _value = std::move(value);
    }

private:
    const char* _name;
    std::optional<T> _value;
};

/// What the menus have prepared for the game scene, with which they share no other object.
class GameConfigManagementService
{
public:
    static constexpr int MAX_SLOT_COUNT = 9;

    bool HasLoadedFile() const { return _loadedFile.IsFull(); }
    void PushLoadedFile(std::string text)
    {
        if (!text.empty())
            _loadedFile.Push(std::move(text));
    }
    std::optional<std::string> TakeLoadedFile() { return _loadedFile.Take(); }

    bool HasLoadedPersistentState() const { return _loadedPersistentState.IsFull(); }
    void PushLoadedPersistentState(Core::PersistentGameState state, bool fast)
    {
        _loadedPersistentState.Push(std::move(state));
        LoadFast = fast;
    }
    std::optional<Core::PersistentGameState> TakeLoadedPersistentState() { return _loadedPersistentState.Take(); }

    void PushConfig(Core::GameConfig config) { _config.Push(std::move(config)); }
    std::optional<Core::GameConfig> TakeConfig() { return _config.Take(); }

    /// The lesson that the next game plays, by name.
    void PushTutorial(std::string lesson) { _tutorial.Push(std::move(lesson)); }
    std::optional<std::string> TakeTutorial() { return _tutorial.Take(); }

    /// The file of the save being resumed, which its first autosave replaces.
    bool HasCurrentSlotPreviousSave() const { return _previousSave.IsFull(); }
    void PushCurrentSlotPreviousSave(App::SaveFileInfo file) { _previousSave.Push(std::move(file)); }
    std::optional<App::SaveFileInfo> TakeCurrentSlotPreviousSave() { return _previousSave.Take(); }

    /// Whether the loaded game is replayed unseen.
    bool LoadFast = false;
    /// The number of the slot that the game is saved in; empty for a game that is not saved.
    std::string CurrentSlot = "0";

private:
    HandOverSlot<std::string> _loadedFile{"Loaded File"};
    HandOverSlot<Core::PersistentGameState> _loadedPersistentState{"Loaded Persistent State"};
    HandOverSlot<Core::GameConfig> _config{"Game Config"};
    HandOverSlot<App::SaveFileInfo> _previousSave{"Current Slot Previous Save"};
    HandOverSlot<std::string> _tutorial{"Tutorial"};
};
}
