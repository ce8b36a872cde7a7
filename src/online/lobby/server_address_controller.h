#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"

#include <optional>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::LiveOps::Backend
{
class BackendClient;
}

namespace Crovask::Online
{
class CvkRelayNetService;

/// The settings row of the server that online games meet on. It takes only a WebSocket address, and keeps the last
/// good one when another is typed. A new one is used at once: the online services turn to it, which signs the player
/// in there, and a line still open to the last server's lobby is closed, so that the online button finds the new one.
class ServerAddressController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, address)
    /// The typed address was refused.
    CROVASK_PROPERTY(bool, refused)

public:
    using Component::Component;

    static bool IsServerAddress(const QString& address);
    /// What is typed, or given on the command line, as the address that is stored: trimmed and without a closing
    /// slash; none when it is no server's address.
    static std::optional<QString> AsServerAddress(const QString& typed);

    /// Stores the address when it is one, and saves the preferences.
    Q_INVOKABLE void Commit(const QString& typed);
    /// Back to the server on this machine.
    Q_INVOKABLE void Reset();

protected:
    void OnEnabled() override;

private:
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<LiveOps::Backend::BackendClient> _backend;
    Engine::Injected<CvkRelayNetService> _online;
};
}
