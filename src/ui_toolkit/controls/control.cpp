#include "ui_toolkit/controls/control.h"

namespace Crovask::UI
{
Control::Control(QQuickItem* parent) : Selectable(parent)
{
    setProperty("selectOnHover", true);
}

void Control::OnSelect(std::optional<Engine::Direction>)
{
    const auto tell = [this](QQuickItem* item) {
        if (auto* handler = dynamic_cast<IButtonSelectionChanged*>(item))
            handler->ButtonSelected(*this);
    };
    tell(selectionHandler());
    for (QQuickItem* above = parentItem(); above; above = above->parentItem())
        tell(above);
}

void Control::PlaySound() const
{
    if (!sound().isEmpty())
        ControlEvents::SoundRequested.Raise(sound().toStdString());
}
}
