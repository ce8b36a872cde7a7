#pragma once

#include "engine/objects/component.h"
#include "state/turn.h"

namespace Crovask::Gameplay
{
/// The light on the board. Its colour goes by the phase, and it is turned down during a pick so that what is on offer
/// stands out.
class MapLightingController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(double, lightIntensityDefault, 1)
    CROVASK_PROPERTY(double, lightIntensityDuringSelection, 0.85)
    /// Changes of intensity a second.
    CROVASK_PROPERTY(double, lightIntensityTransitionTimeScale, 2)
    CROVASK_PROPERTY(double, intensity, 1)
    /// A `TimePhase`.
    CROVASK_PROPERTY(int, timePhase, static_cast<int>(Core::TimePhase::Day))

public:
    void ShowPhase(Core::TimePhase phase) { _timePhase = static_cast<int>(phase); }

protected:
    void OnCreated() override;

private:
    void Update(double deltaTime) override;

    double _startIntensity = 1;
    double _targetIntensity = 1;
    double _progress = 1;
};
}
