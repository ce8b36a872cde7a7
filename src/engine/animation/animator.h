#pragma once

#include "engine/animation/director.h"

#include <QVariantMap>

namespace Crovask::Engine
{
/// A timeline together with the ways into and out of it.
class AnimatorState : public Timeline
{
    Q_OBJECT
    QML_ELEMENT
    /// The trigger that enters it. Left out, its name does.
    CROVASK_PROPERTY(QString, trigger)
    /// It is also entered while the animator's parameters have these values, as in `when: ({Flipped: true})`.
    CROVASK_PROPERTY(QVariantMap, when)
    /// The states from which it can be entered. Left out, any.
    CROVASK_PROPERTY(QStringList, from)
    /// The state that follows when it has played out. Left out, its last frame stays.
    CROVASK_PROPERTY(QString, next)

public:
    using Timeline::Timeline;
};

/// A state machine over the `AnimatorState`s declared inside it.
class Animator : public Director
{
    Q_OBJECT
    // Qt Quick has an Animator of its own.
    QML_NAMED_ELEMENT(StateAnimator)
    /// The state to begin in, if any.
    CROVASK_PROPERTY(QString, initial)

public:
    using Director::Director;

    /// Enters the trigger's state at once, unless its `from` forbids it. Throws for a trigger that no state has.
    Q_INVOKABLE void SetTrigger(const QString& trigger);

    /// Sets the trigger, and ends when its state has played out or been left.
    Task<> Trigger(const QString& trigger);

    /// Parameters are weighed once a frame, so several can be set together. One never set counts as false or 0.
    Q_INVOKABLE void SetBool(const QString& parameter, bool value) { _parameters[parameter] = value; }
    Q_INVOKABLE void SetInteger(const QString& parameter, int value) { _parameters[parameter] = value; }
    bool GetBool(const QString& parameter) const { return _parameters.value(parameter).toBool(); }
    int GetInteger(const QString& parameter) const { return _parameters.value(parameter).toInt(); }

    /// Ends when the parameters as they now stand have had their effect and no state is left to play out.
    Task<> Settle();

    /// Jumps to the last frame of a state, passing no cues.
    Q_INVOKABLE void SnapTo(const QString& state);

    /// Empty before the first state.
    QString CurrentState() const;

protected:
    void OnCreated() override;
    void Animate(double deltaTime) override;

private:
    std::vector<AnimatorState*> States() const;
    AnimatorState* TriggeredState(const QString& trigger) const;
    AnimatorState* WantedState() const;
    bool CanEnter(const AnimatorState& state) const;
    bool ParametersAskFor(const AnimatorState& state) const;
    bool IsPlayingOut() const;
    Task<> WaitUntilSettled();

    QVariantMap _parameters;
};
}
