#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"
#include "liveops/client/live_ops_sso.h"
#include "online/core/net_contracts.h"

namespace Crovask::App
{
class GameInviteService;
class IPlatformService;
class IPlayerPrefs;
class IStorage;
}

namespace Crovask::Online
{
class CvkRelayNetService;
class NetworkStatusService;

/// Behind the online button of the game-mode screen: it connects to the server that the settings name, waits until
/// its rooms can be listed, and then moves on to the lobby. While it waits the screen says where it is looking; when
/// nobody answers, or the connection ends before the rooms are listed, or the wait runs too long, it says so in words
/// and gives every button back.
class ConnectToLobbyAndTransition : public Engine::Component, public IConnectionDelegate
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::FrontEnd::Dialog*, dialog)
    CROVASK_REQUIRED(Crovask::Engine::Timeline*, toLobby)
    /// Whose display name the other members see, once he is signed in.
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    CROVASK_PROPERTY(bool, connecting)
    /// The online button may be pressed.
    CROVASK_PROPERTY(bool, usable)
    /// The server that is, or was last, asked.
    CROVASK_PROPERTY(QString, address)
    /// Where the server is being sought, in words.
    CROVASK_PROPERTY(QString, waitingText)
    /// Why the last attempt failed, in words; empty while nothing has.
    CROVASK_PROPERTY(QString, failure)

public:
    /// Longest wait for the server to list its rooms, in seconds.
    static constexpr double Patience = 20;

    using Component::Component;

    Q_INVOKABLE void OnClick();
    /// Gives up the attempt that is under way.
    Q_INVOKABLE void Cancel();
    Q_INVOKABLE void DismissFailure() { _failure = QString(); }

    void OnStatusChanged(OnlineStatus status) override;
    void NetLog(const std::string& message, NotificationPriority priority) override;
    void NetLog(int error, NotificationPriority priority) override;
    void LobbyJoined() override;
    void LobbyExited() override;

    /// The name that the other members see: the account's, the stored login or the platform's user, or else one drawn
    /// for this install.
    std::string DisplayName() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Update(double deltaTime) override;
    void StartConnecting();
    void ConnectOnceTheOldLineHasClosed();
    /// False once the line has failed, which is then said.
    bool FollowTheLine();
    void Succeed();
    void Fail(const std::string& key);
    void GiveUpInvitation(std::string_view why);
    void SetConnecting(bool connecting);

    Engine::Injected<CvkRelayNetService> _online;
    Engine::Injected<NetworkStatusService> _netStat;
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<App::GameInviteService> _invites;
    Engine::Injected<App::IPlatformService> _platformService;
    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<ILocalisationService> _localisation;
    bool _askedForLobby = false;
    /// The last line is closing, so that a new one gives the relay the player's new name.
    bool _renaming = false;
    bool _inLobby = false;
    std::optional<int> _cause;
    double _waited = 0;
    /// While the component is enabled; last, so that it ends first.
    Subscription _hearing;
};
}
