#pragma once

#include "engine/objects/component.h"

namespace Crovask::Gameplay
{
/// Opens a dialog inside itself, unless that is open already. The dialog destroys itself when it closes.
class SimpleDisplayDialog : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QQmlComponent*, dialogTemplate)
    /// Null while it is not open.
    CROVASK_PROPERTY(QQuickItem*, dialogInstance)

public:
    Q_INVOKABLE void ShowDialog()
    {
        if (!dialogInstance())
            _dialogInstance = &Engine::Instantiate(dialogTemplate(), this);
    }
};

/// The same for the question whether to leave the game.
class Quit : public SimpleDisplayDialog
{
    Q_OBJECT
    QML_ELEMENT

public:
    Q_INVOKABLE void ShowConfirmQuit() { ShowDialog(); }
};
}
