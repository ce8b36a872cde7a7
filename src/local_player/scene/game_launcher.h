#pragma once

#include "controller/game_controller_runner.h"
#include "state/game_config.h"

#include <filesystem>
#include <string>
#include <variant>

namespace Crovask::Gameplay
{
struct SavedGame
{
    Core::PersistentGameState Record;
    Core::ReplayOptions Options{};
};

/// One game for the game scene to host.
struct GameLaunch
{
    std::variant<Core::GameConfig, SavedGame> Game;
    /// The scene is the `Host` itself, and brings a clock-seeded `Chance` when none is given.
    Core::GameServices Services{};
    /// The lesson that a tutorial game plays; empty for any other game.
    std::string Lesson{};
};

/// The program around the game scene, which finds it among the services.
class IGameLauncher
{
public:
    virtual ~IGameLauncher() = default;

    /// Called once, as the scene starts. What it throws is shown to the player.
    virtual GameLaunch TakeGame() = 0;

    // Each of these loads another scene, in a later frame.

    virtual void LeaveGame(Core::GameEvents::ExitMode mode) = 0;
    /// Starts the game scene afresh, on that save.
    virtual void ReloadGame(const std::filesystem::path& file) = 0;
    /// Starts the lesson in a fresh game.
    virtual void StartLesson(const std::string& lesson) = 0;
};
}
