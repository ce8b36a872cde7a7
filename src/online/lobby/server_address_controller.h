#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Online
{
/// The settings row of the server that online games meet on. It takes only a WebSocket address, and keeps the last
/// good one when another is typed.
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

    /// Stores the address when it is one, and saves the preferences.
    Q_INVOKABLE void Commit(const QString& typed);
    /// Back to the server on this machine.
    Q_INVOKABLE void Reset();

protected:
    void OnEnabled() override;

private:
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
};
}
