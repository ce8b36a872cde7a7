/*
 * Sets hover selection for the toolkit's controls, and decides what a directional move onto one
 * does.
 */
#include "ui_toolkit/controls/control.h"

#include "ui_toolkit/audio/audio_manager.h"
#include "ui_toolkit/selection/neighbours.h"

namespace Crovask::UI
{
Control::Control(QQuickItem* parent) : Selectable(parent)
{
    setProperty("selectOnHover", true);
}

void Control::OnSelect(std::optional<Engine::Direction> move)
{
    // Only a move with a direction sounds or passes on. A control that cannot be used hands the
    // move to `PassThrough`.
    if (move && IsInteractable())
        UI::PlaySound("hover");
    else if (move)
        PassThrough(*this, *move);
}

void Control::PlaySound() const
{
    UI::PlaySound(sound().toStdString());
}
}
