#pragma once

#include "dialogs/framework/animated_dialog.h"

namespace Crovask::Gameplay
{
/// Holds the debug widgets, which reach the game through a `DebuggingProxy`.
class DebugPanel : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DebugPanelBase)

public:
    using AnimatedDialog::AnimatedDialog;

    Q_INVOKABLE void Toggle() { IsOpen() ? StartClosing() : StartOpening(); }
};
}
