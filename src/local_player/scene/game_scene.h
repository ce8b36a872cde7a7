#pragma once

#include "ai/chance.h"
#include "engine/objects/scene.h"
#include "local_player/scene/game_launcher.h"
#include "local_player/scene/game_view.h"
#include "local_player/tutorial/tutorial_layer.h"

namespace Crovask
{
class GameContent;
}

namespace Crovask::Gameplay
{
/// Hosts one game, which it takes from the `IGameLauncher`, from its replay until it is left.
class GameScene : public Engine::Scene, private IGameHost
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameSceneBase)
    CROVASK_REQUIRED(Crovask::Gameplay::GameView*, view)
    CROVASK_REQUIRED(Crovask::Gameplay::TutorialLayer*, tutorial)

public:
    static constexpr auto SceneName = "GameScene";

    using Scene::Scene;

    /// Null before the scene starts, and when it has been given no game.
    GameControllerRunner* Runner() const { return _runner.get(); }

protected:
    void OnEnabled() override;
    void Start() override;
    void OnDisabled() override;

private:
    void LeaveGame(GameEvents::ExitMode mode) override { _launcher->LeaveGame(mode); }
    void ReloadGame(const std::filesystem::path& file) override { _launcher->ReloadGame(file); }
    void ReportFailure(const std::string& message) override;

    void Launch(GameLaunch launch);
    void Uncover();
    Task<> ShowFailure(std::string message);
    void Update(double deltaTime) override;
    void CheckDebugKeys();

    Engine::Injected<IGameLauncher> _launcher;
    Engine::Injected<GameContent> _content;
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    AI::SeededChance _chance = AI::SeededChance::FromClock();
    std::unique_ptr<GameControllerRunner> _runner;
};
}
