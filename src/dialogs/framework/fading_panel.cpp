/*
 * Fades panels by a signed speed that each update adds to the opacity, until it reaches an end and
 * the speed returns to zero. Changing the panel starts every fade at once, and a null panel fades
 * them all out.
 */
#include "dialogs/framework/fading_panel.h"

#include <algorithm>

namespace Crovask::Gameplay
{
namespace
{
constexpr double FadeSpeedScale = 12.5;
}

void Panel::BeginFadeOut(double speed)
{
    // Controls stop at the start of a fade out, but come back only at the end of a fade in.
    setEnabled(false);
    _fadeSpeed = -speed;
}

void Panel::Update(double deltaTime)
{
    if (_fadeSpeed == 0)
        return;
    setOpacity(std::clamp(opacity() + _fadeSpeed * deltaTime, 0.0, 1.0));
    if (opacity() == (_fadeSpeed > 0 ? 1 : 0))
        setEnabled(std::exchange(_fadeSpeed, 0) > 0);
}

void PanelController::ChangePanel(Panel* newPanel)
{
    for (Panel* panel : _panels)
    {
        if (panel == newPanel)
            panel->BeginFadeIn(FadeSpeedScale);
        else
            panel->BeginFadeOut(FadeSpeedScale);
    }
}
}
