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

namespace Crovask::Online
{
class SeatReturn;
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
    /// A started online game keeps this machine's seat, which its process lost: the way back is offered.
    CROVASK_PROPERTY(bool, seatKept)
    CROVASK_PROPERTY(bool, returning)
    /// Why the way back failed; empty until it has.
    CROVASK_PROPERTY(QString, returnFailure)
    /// On the way back, a line that failed is being won back: the server cannot be reached for the moment.
    CROVASK_PROPERTY(bool, winsLineBack)
    /// "Quit" was pressed: whether he means to close the game.
    CROVASK_PROPERTY(bool, quitAsked)

public:
    /// Asks first.
    Q_INVOKABLE void QuitButtonPressed() { _quitAsked = true; }
    Q_INVOKABLE void ConfirmQuit() const;
    Q_INVOKABLE void CancelQuit() { _quitAsked = false; }
    /// "Back to your game".
    Q_INVOKABLE void BackToGame();

protected:
    void OnEnabled() override;

private:
    void Update(double deltaTime) override;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<App::GameInviteService> _invites;
    Engine::Injected<Online::SeatReturn> _seatReturn;
    Subscription _returnFailed;
    /// Seconds until the kept seat is looked for again: it goes when the room's time-to-live runs out.
    double _lookAgainIn = 0;
    bool _hasWelcomed = false;
};
}
