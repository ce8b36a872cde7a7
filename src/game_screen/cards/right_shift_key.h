#pragma once

#include <QObject>

namespace Crovask::Gameplay
{
/// Tells the right shift key, with which an arrow jumps to a carousel's end, from the left: Qt has one code for both.
class RightShiftKey : public QObject
{
public:
    /// Watches the window of the current stage.
    RightShiftKey();

    bool IsHeld() const { return _held; }

private:
    bool eventFilter(QObject* window, QEvent* event) override;

    bool _held = false;
};
}
