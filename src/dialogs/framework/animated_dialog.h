#pragma once

#include "engine/animation/animator.h"
#include "engine/objects/component.h"
#include "state/localisation.h"

namespace Crovask::Gameplay
{
/// The base of every dialog. It shows and hides `dialog` with the "Open" and "Close" states of its animator, and tells
/// the game screen whether input is blocked meanwhile. The component itself stays active throughout.
///
/// A blocking dialog that opens goes in front of its siblings, so the one that is seen is the one that takes input.
class AnimatedDialog : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QQuickItem*, dialog)
    CROVASK_REQUIRED(Crovask::Engine::Animator*, dialogAnimator)
    CROVASK_PROPERTY(bool, doesNotBlockInput)
    /// For whatever dims the screen behind the dialog.
    CROVASK_PROPERTY(double, backgroundAlpha)

public:
    enum class DialogState
    {
        Closed,
        Opening,
        Opened,
        Closing
    };

    using Component::Component;

    /// Both also end, having done nothing more, when the other one interrupts them.
    Task<> OpenDialog();
    Task<> CloseDialog();

    /// The same, for a caller that does not wait.
    void StartOpening();
    void StartClosing();

    bool IsOpen() const { return State == DialogState::Opening || State == DialogState::Opened; }

    DialogState State = DialogState::Closed;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    /// Called at the start of every opening.
    virtual void OnOpened() {}

    Engine::Injected<ILocalisationService> _localisation;

private:
    Task<> Open();
    Task<> Shut();
    Task<> WaitWhile(DialogState state);
    Task<bool> PlayToEnd(QString trigger);
    Task<> FadeBackground(double target, int clip);
    void ComeToFront();

    /// Counts the clips started, so that each can tell when it has been superseded.
    int _clip = 0;
};
}
