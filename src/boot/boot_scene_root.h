#pragma once

#include "boot/boot_error_texts.h"
#include "engine/objects/scene.h"

namespace Crovask::BootScene
{
/// The first scene. It builds the services behind the splash, waits for them, signs in and changes to the main menu.
/// An error that is logged on the way ends the boot on the error screen.
class BootSceneRoot : public Engine::Scene
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Panel
    {
        Logos,
        Loading,
        Exception,
        Nothing
    };
    Q_ENUM(Panel)

    CROVASK_PROPERTY(Panel, panel, Panel::Logos)
    CROVASK_PROPERTY(bool, desktop, true)
    CROVASK_PROPERTY(QString, loadingText)
    CROVASK_PROPERTY(QString, message)
    CROVASK_PROPERTY(QString, supportButtonText)

public:
    static constexpr Seconds MinSplashTime{6.5};

    using Scene::Scene;

    Q_INVOKABLE void OnHelpPressed();
    Q_INVOKABLE void OnQuitPressed();

protected:
    void OnCreated() override;
    void Start() override;

private:
    Task<> Boot();
    bool BuildServices();
    Task<> WaitBehindSplash();
    Task<> EnterMainMenu();
    void OnException(const LoggedException& error);
    bool HasFailed() const { return !_loadErrors.empty(); }

    std::vector<LoggedException> _loadErrors;
    Subscription _hearingErrors;
};
}
