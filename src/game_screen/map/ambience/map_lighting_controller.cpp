/*
 * Fades the board's light between its default and its selection level, and passes each new phase
 * on at once. A change of selection state only sets the fade's ends; the update then moves the
 * intensity.
 */
#include "game_screen/map/ambience/map_lighting_controller.h"

#include "game_screen/events/ui_events.h"

namespace Crovask::Gameplay
{
void MapLightingController::OnCreated()
{
    _intensity = lightIntensityDefault();
    _whileAlive += UIEvents::LocationSelectStateChanged.Subscribe([this](LocationSelectState state) {
        // Starting from the present value keeps a fade that is interrupted halfway from jumping.
        _startIntensity = intensity();
        _targetIntensity =
            state == LocationSelectState::None ? lightIntensityDefault() : lightIntensityDuringSelection();
        _progress = 0;
    });

    // The clock waits only for its last listener, so this must be subscribed before the game's view is.
    _whileAlive += Turn::OnPhaseChanged.Subscribe([this](TimePhase phase) {
        ShowPhase(phase);
        return Task<>::Completed();
    });
}

void MapLightingController::Update(double deltaTime)
{
    if (_progress >= 1)
        return;
    // The cap makes the last step land exactly on the target.
    _progress = std::min(_progress + deltaTime * lightIntensityTransitionTimeScale(), 1.0);
    _intensity = std::lerp(_startIntensity, _targetIntensity, _progress);
}
}
