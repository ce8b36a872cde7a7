/*
 * Takes the program from its options to the frame loop. It answers a request for help first, then
 * opens the Qt application, checks the content folders and locks the data folder, and each of
 * these steps can end the run before the game's stage is made. Locals go in reverse order, so the
 * stage is destroyed before the log subscription, the lock and the application.
 */
#include "app/platform/application.h"
#include "app/platform/build_version.h"
#include "app/scene_loading/load_scene_data.h"
#include "boot/already_running_notice.h"
#include "boot/console_log.h"
#include "boot/crovask_installer.h"
#include "boot/game_window.h"
#include "boot/start_up.h"
#include "engine/frame_loop.h"
#include "engine/guarded.h"
#include "engine/objects/scene_manager.h"
#include "engine/stage.h"

#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace Crovask;

    const auto options = BootScene::StartOptions::Read({argv, static_cast<std::size_t>(argc)});
    if (options.Help)
    {
        // The folders are the program's own, which a bare core application can tell without a display.
        const QCoreApplication core(argc, argv);
        std::fputs(BootScene::HelpText(App::Application::Current()).c_str(), stdout);
        return EXIT_SUCCESS;
    }

    BootScene::ProvideRuntimeFolder();
    const std::unique_ptr<QGuiApplication> application = BootScene::OpenApplication(argc, argv);
    QGuiApplication::setApplicationName("crovask");
    if (const auto missing =
            BootScene::MissingContent(App::Application::Current(), BootScene::CrovaskInstaller::GetGameBundles()))
    {
        std::fputs(missing->c_str(), stderr);
        return EXIT_FAILURE;
    }
    // Held in a local until main returns, so the folder stays locked while the services make their
    // last saves.
    const BootScene::DataFolderLock lock(App::Application::Current().PersistentDataPath);
    if (!lock.IsHeld())
    {
        const std::filesystem::path& folder = App::Application::Current().PersistentDataPath;
        std::fputs(BootScene::DataFolderLock::AlreadyRunningLine(folder).c_str(), stderr);
        // Started from the desktop's menu, the line above reaches nobody.
        if (BootScene::AlreadyRunningNotice::CanBeSeen())
            try
            {
                BootScene::AlreadyRunningNotice(folder).Run();
            }
            catch (const std::exception& error)
            {
                std::fprintf(stderr, "crovask: the notice could not be shown: %s\n", error.what());
            }
        return EXIT_FAILURE;
    }
    // The verbose option outranks the build: with it even a public build prints from Debug up.
    const Log::Level lowest = options.Verbose                 ? Log::Level::Debug
                              : App::BuildVersion::IsPublic() ? Log::Level::Warning
                                                              : Log::Level::Info;
    const Subscription console = BootScene::LogToConsole(lowest);

    // Stays a failure unless the frame loop returns a code, so an error that Guarded catches on
    // the way is not reported as success.
    int exitCode = EXIT_FAILURE;
    Engine::Guarded([&] {
        Engine::Stage stage;
        stage.Scenes().Load(TimelineSceneLoading::SceneNames::Boot);
        BootScene::OpenGameWindow(stage.Window());
        exitCode = Engine::RunFrameLoop(stage);
    });
    return exitCode;
}
