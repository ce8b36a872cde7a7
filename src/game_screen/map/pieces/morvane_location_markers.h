#pragma once

#include "engine/objects/component.h"
#include "state/map/board_point.h"

namespace Crovask::Gameplay
{
/// Shows where each hunter suspects Morvane to be. Its children are the markers, by seat, and each stays hidden until
/// it is first placed.
class MorvaneLocationMarkerController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreated() override;

private:
    void ShowMarker(int seat, Core::BoardPoint position);
    Task<> PlaceMarker(int seat, Core::BoardPoint position);
};

/// Says when a hunter may be offered the button that places a marker.
class MorvaneLocationMarkerButtonController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, morvaneMarkerPlacementEnabled)

public:
    /// A saved game has had its set-up before there was a screen to hear of it.
    void Init(const Core::GameState& state);

protected:
    void OnCreated() override;

private:
    void SetAndUpdate(bool& flag, bool value);

    bool _gameSetupComplete = false;
    bool _humanHunterSelected = false;
    bool _inCombat = false;
    bool _resolvingCards = false;
};
}
