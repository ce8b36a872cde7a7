#pragma once

#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"

namespace Crovask::App
{
class GameInviteService;
class IPlayerPrefs;
}

namespace Crovask::FrontEnd
{
/// The first screen. It opens with the welcome until a game has been started.
class TitleDialog : public Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TitleDialogBase)
    CROVASK_REQUIRED(QQuickItem*, welcomeDialog)
    CROVASK_REQUIRED(Crovask::Engine::Timeline*, toGameMode)
    CROVASK_PROPERTY(QString, versionLine)

public:
    Q_INVOKABLE void QuitButtonPressed() const;

protected:
    void OnEnabled() override;

private:
    void Update(double deltaTime) override;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<App::GameInviteService> _invites;
    bool _hasWelcomed = false;
};
}
