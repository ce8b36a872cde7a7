#include "app/platform/build_version.h"
#include "app/scene_loading/load_scene_data.h"
#include "boot/console_log.h"
#include "boot/game_window.h"
#include "engine/frame_loop.h"
#include "engine/guarded.h"
#include "engine/objects/scene_manager.h"
#include "engine/stage.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace Crovask;

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("crovask");
    const Subscription console =
        BootScene::LogToConsole(App::BuildVersion::IsPublic() ? Log::Level::Warning : Log::Level::Info);

    int exitCode = EXIT_FAILURE;
    Engine::Guarded([&] {
        Engine::Stage stage;
        stage.Scenes().Load(TimelineSceneLoading::SceneNames::Boot);
        BootScene::OpenGameWindow(stage.Window());
        exitCode = Engine::RunFrameLoop(stage);
    });
    return exitCode;
}
