#pragma once

#include "ai/chance.h"
#include "local_player/scene/game_launcher.h"
#include "playtest/options.h"
#include "sim/simulation.h"
#include "support/screen/screen.h"

namespace Crovask::Gameplay
{
class GameScene;
}

namespace Crovask::Playtest
{
/// One run of the real application, from its boot scene on. It differs from a player's in two things: the seed stands
/// in for the clock, and the saves' thumbnail is painted only once.
class RunningGame : private Gameplay::IGameLauncher
{
public:
    RunningGame(const std::filesystem::path& dataFolder, QSize window, std::int64_t seed);

    Tests::Screen& Screen() { return *_screen; }

    /// Whether that scene stands uncovered.
    bool IsAt(const QString& scene) const;
    /// Null unless a game is being played.
    Gameplay::GameScene* LiveScene() const;
    /// Null without a game scene.
    const Core::PersistentGameState* Record() const;

    /// How the game in the scene stands.
    Sim::Outcome Position() const;
    /// How the last game stood when it was left.
    std::optional<Sim::Outcome> Left;

private:
    Gameplay::GameLaunch TakeGame() override;
    void LeaveGame(Core::GameEvents::ExitMode mode) override;
    void ReloadGame(const std::filesystem::path& file) override { _launcher->ReloadGame(file); }
    void StartLesson(const std::string& lesson) override { _launcher->StartLesson(lesson); }

    Core::GameControllerRunner* Runner() const;

    std::int64_t _seed;
    Core::AI::SeededChance _chance;
    IGameLauncher* _launcher = nullptr;
    std::optional<Tests::Screen> _screen;
};
}
