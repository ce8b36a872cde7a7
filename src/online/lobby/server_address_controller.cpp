/*
 * Checks what the player types as a server address, and stores and applies it only when it passes.
 * A refused entry changes nothing but the refused flag. An accepted one is saved first, and only a
 * real change goes on to the relay connection and the backend client.
 */
#include "online/lobby/server_address_controller.h"

#include "app/storage/player_prefs.h"
#include "engine/text.h"
#include "liveops/backend/backend_client.h"
#include "liveops/client/live_ops_settings.h"
#include "online/core/networking_settings.h"
#include "online/core/relay_net_service.h"

#include <QUrl>

namespace Crovask::Online
{
bool ServerAddressController::IsServerAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "ws" || url.scheme() == "wss") && !url.host().isEmpty() &&
           (url.path().isEmpty() || url.path() == "/") && !url.hasQuery() && !url.hasFragment() &&
           url.userInfo().isEmpty();
}

void ServerAddressController::OnEnabled()
{
    _address = Engine::ToQString(_playerPrefs->GetString(OnlineServerAddressKey, DefaultOnlineServerAddress));
    _refused = false;
}

std::optional<QString> ServerAddressController::AsServerAddress(const QString& typed)
{
    QString address = typed.trimmed();
    while (address.endsWith('/'))
        address.chop(1);
    if (!IsServerAddress(address))
        return std::nullopt;
    return address;
}

void ServerAddressController::Commit(const QString& typed)
{
    const std::optional<QString> given = AsServerAddress(typed);
    _refused = !given;
    if (_refused)
        return;
    const QString& address = *given;
    // Compared before the store below, which would otherwise make the old and new address equal.
    const bool isAnother =
        address.toStdString() != _playerPrefs->GetString(OnlineServerAddressKey, DefaultOnlineServerAddress);
    _address = address;
    _playerPrefs->SetString(OnlineServerAddressKey, address.toStdString());
    _playerPrefs->Save();
    if (!isAnother)
        return;
    // Only a line that waits in the lobby: a game under way keeps its server to its end.
    if (_online && !_online->Client().InRoom())
        _online->Disconnect();
    // The address is worked out from the preferences, so this has to follow SetString.
    if (_backend)
        _backend->SetServerAddress(LiveOps::LiveOpsSettings::ServerAddress(*_playerPrefs));
}

void ServerAddressController::Reset()
{
    Commit(DefaultOnlineServerAddress);
}
}
