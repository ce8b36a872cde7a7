#pragma once

#include "engine/objects/component.h"
#include "state/map/connection_type.h"
#include "state/turn.h"

// Both are silent until a game is mounted, so a save that is being replayed makes no noise. Neither tells anything of
// a hidden piece.
namespace Crovask::Gameplay
{
/// The sound of the hour, and of the place where the selected player stands.
class AmbientAudioController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, dayAmbientSoundGroup)
    CROVASK_PROPERTY(QString, nightAmbientSoundGroup)
    CROVASK_PROPERTY(QString, cityAmbientSoundGroup)
    CROVASK_PROPERTY(QString, portAmbientSoundGroup)
    CROVASK_PROPERTY(QString, seaAmbientSoundGroup)
    CROVASK_PROPERTY(QString, castleMorvaneAmbientSoundGroup)
    CROVASK_PROPERTY(QString, currentPlayingLocationAmbientSoundGroup)

public:
    void OnPhaseChanged(Core::TimePhase phase) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnPlayerSelect(const Core::Player& player);
    QString SoundGroupOf(const Core::LocationData& location) const;
};

/// The sound of a piece that sets off, from its side of the screen. It must stand at the board's origin.
class CharacterAudioController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, moveByRoadSoundGroup)
    CROVASK_PROPERTY(QString, moveByRailSoundGroup)
    CROVASK_PROPERTY(QString, moveBySeaSoundGroup)
    CROVASK_PROPERTY(QString, lastSoundGroup)

protected:
    void OnEnabled() override;

private:
    void OnPlayerMovementBegan(const Core::Player& player, Core::ConnectionType type);
};
}
