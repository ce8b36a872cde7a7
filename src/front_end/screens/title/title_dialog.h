#pragma once

#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"
#include "state/localisation.h"

namespace Crovask::App
{
class GameInviteService;
class IPlayerPrefs;
class IStorage;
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
    /// Empty while the data folder takes what is written to it; else why nothing will be kept, with the path.
    CROVASK_PROPERTY(QString, unwritableData)

public:
    Q_INVOKABLE void QuitButtonPressed() const;

protected:
    void OnEnabled() override;

private:
    void Update(double deltaTime) override;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<App::GameInviteService> _invites;
    bool _hasWelcomed = false;
};
}
