#pragma once

#include "runtime/task.h"
#include "state/events/game_events.h"
#include "state/fwd.h"

#include <filesystem>
#include <optional>
#include <string>

// What a running game needs of the program around it.

namespace Crovask::Core
{
class IGameRoom;
struct PersistentGameState;

namespace AI
{
class IChance;
}

/// Sees every action on its way into the log and out of it.
class IGameActionHandler
{
public:
    virtual ~IGameActionHandler() = default;

    /// False vetoes the action.
    virtual Task<bool> CanQueueAction(ActionPtr action) = 0;
    /// The action has run.
    virtual void ProcessAction(const IGameAction& action) = 0;
};

/// A handler that follows one game from before its first action. It must not use the game once the runner is gone.
class IGameObserver : public IGameActionHandler
{
public:
    virtual void Init(GameState& state, GameController& controller) = 0;
};

class ISaveWriter
{
public:
    virtual ~ISaveWriter() = default;

    /// Puts a fresh thumbnail into the record and writes it below the saves folder. A failure is logged and gives none.
    virtual std::optional<std::filesystem::path> SaveGameWithScreenshot(PersistentGameState& record,
                                                                        const std::string& subfolder) = 0;
    virtual void DeleteGame(const std::filesystem::path& file) = 0;
};

/// The scene that hosts a game. It changes scene in a later frame, never inside these calls.
class IGameHost
{
public:
    virtual ~IGameHost() = default;

    virtual void LeaveGame(GameEvents::ExitMode mode) = 0;
    /// Ends this game and resumes the save.
    virtual void ReloadGame(const std::filesystem::path& file) = 0;
    /// The game cannot go on, and this is why: the host shows it and logs it.
    virtual void ReportFailure(const std::string& message) = 0;
};

/// Whatever is given must outlive the game. Only `Chance` is required.
struct GameServices
{
    AI::IChance* Chance = nullptr;
    IGameHost* Host = nullptr;
    ISaveWriter* Saves = nullptr;
    /// Required in a network game, and ignored in any other.
    IGameRoom* Room = nullptr;
    /// Statistics and achievements. `Init` starts a new session of them.
    IGameObserver* Statistics = nullptr;
    /// Gates the actions of a tutorial game, ahead of every other handler.
    IGameObserver* Tutorial = nullptr;

    /// The folder of the save slot; empty for a game that is not autosaved.
    std::string CurrentSlot{};
    /// A public build has no seat switches and takes no debug edits from other machines.
    bool IsPublicBuild = true;
    /// Keeps the record of every finished game.
    bool ShouldSaveDevGame = false;
};
}
