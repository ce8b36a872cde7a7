#pragma once

#include "engine/selection/selection.h"
#include "support/app/test_application.h"
#include "support/screen/screen.h"
#include "support/screen/virtual_pad.h"

namespace Crovask::Tests
{
/// A screen with the application's services.
struct ToolkitScreen : Screen
{
    ToolkitScreen() { AddAppServices(Services()); }

    /// The name of the selected control; empty for none.
    QString Selected() const
    {
        const Engine::Selectable* control = Stage().Selection().Selected();
        return control ? Engine::NameOf(*control) : QString();
    }

    Engine::Selectable& Control(const QString& name) const { return Find<Engine::Selectable>(name); }

    /// Presses each key and lets it go.
    void Keys(std::initializer_list<Qt::Key> keys)
    {
        for (const Qt::Key key : keys)
        {
            Press(key);
            Step();
        }
    }
};
}
