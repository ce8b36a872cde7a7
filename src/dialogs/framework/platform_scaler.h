#pragma once

#include "engine/objects/component.h"
#include "state/fwd.h"

namespace Crovask::Gameplay
{
/// Gives parts of the game screen the size that suits the device. A tutorial keeps them as they were drawn, since it
/// points at them, until the player goes on with the game.
class PlatformScaler : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(QQuickItem, transformsToScale)
    /// The scale by type of device: "Handheld", "Console" or "Desktop". A type that is left out changes nothing.
    CROVASK_PROPERTY(QVariantMap, environment)

public:
    using Component::Component;

    void Init(const Core::GameState& state);

protected:
    void OnEnabled() override;

private:
    void ScaleIfRequired();
};
}
