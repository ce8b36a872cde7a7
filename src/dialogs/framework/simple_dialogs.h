#pragma once

// Dialogs that are made when they are needed and destroy themselves when they close.

#include "dialogs/framework/animated_dialog.h"
#include "dialogs/framework/closeable.h"

namespace Crovask::Gameplay
{
class SimpleDialog : public Engine::Component, public ICloseable
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    Q_INVOKABLE void Close() override { Engine::Destroy(this); }
};

class SimpleAnimatedDialog : public AnimatedDialog, public ICloseable
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, openOnEnable, true)

public:
    using AnimatedDialog::AnimatedDialog;

    Q_INVOKABLE void Close() override;

protected:
    void OnEnabled() override;

private:
    Task<> CloseAndDestroy();
};

/// Holds the game, and lets the screen sleep, for as long as it is enabled.
class PauseDialogController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};
}
