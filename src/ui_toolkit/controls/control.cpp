#include "ui_toolkit/controls/control.h"

#include "ui_toolkit/audio/audio_manager.h"

namespace Crovask::UI
{
Control::Control(QQuickItem* parent) : Selectable(parent)
{
    setProperty("selectOnHover", true);
}

void Control::OnSelect(std::optional<Engine::Direction> move)
{
    if (move)
        UI::PlaySound("hover");
}

void Control::PlaySound() const
{
    UI::PlaySound(sound().toStdString());
}
}
