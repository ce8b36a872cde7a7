/*
 * Chooses which state's timeline plays next and leaves the playing itself to Director. A trigger
 * acts at once, while parameters are only stored and then weighed in Animate. Each frame runs in a
 * fixed order: the director advances, a state that has just ended hands over to its `next`, and
 * then the parameters may enter another state. Where several states could be entered, the first in
 * States() wins.
 */
#include "engine/animation/animator.h"

#include "engine/objects/objects.h"
#include "runtime/error.h"
#include "runtime/scheduler.h"

#include <algorithm>

namespace Crovask::Engine
{
void Animator::SetTrigger(const QString& trigger)
{
    if (AnimatorState* state = TriggeredState(trigger))
        Play(*state);
}

Task<> Animator::Trigger(const QString& trigger)
{
    AnimatorState* state = TriggeredState(trigger);
    // A trigger that `from` forbids gives a completed task, so whoever awaits it goes on at once.
    return state ? PlayAsync(*state) : Task<>::Completed();
}

Task<> Animator::Settle()
{
    return Owned([this] { return WaitUntilSettled(); });
}

Task<> Animator::WaitUntilSettled()
{
    // WantedState covers parameters set since the last frame, whose state has not begun yet. A
    // looping state does not hold up the wait, as it never plays out.
    while (IsPlayingOut() || WantedState())
        co_await NextFrame();
}

void Animator::SnapTo(const QString& state)
{
    Play(state);
    SetTime(Current()->duration());
    // A looping state runs on from here. Any other is stopped outside Animate, so its `next` is
    // not followed.
    if (!Current()->loop())
        Stop();
}

QString Animator::CurrentState() const
{
    return Current() ? Current()->name() : QString();
}

void Animator::OnCreated()
{
    Director::OnCreated();
    for (const AnimatorState* state : States())
    {
        // The results are dropped: the lookup is made because Named fails on an unknown name,
        // which brings a misspelt state to light at creation.
        for (const QString& source : state->from())
            Named(source);
        if (!state->next().isEmpty())
            Named(state->next());
    }
    if (!initial().isEmpty() && !Current())
        Play(initial());
}

void Animator::Animate(double deltaTime)
{
    // Noted before the director advances, because only a state that ends within this very frame
    // leads on to its `next`.
    const bool wasRunning = IsRunning();
    Director::Animate(deltaTime);

    const auto* state = qobject_cast<AnimatorState*>(Current());
    if (state && wasRunning && !IsRunning() && !state->next().isEmpty())
        Play(state->next());
    if (AnimatorState* wanted = WantedState())
        Play(*wanted);
}

std::vector<AnimatorState*> Animator::States() const
{
    const QList<AnimatorState*> states = findChildren<AnimatorState*>(Qt::FindDirectChildrenOnly);
    return {states.begin(), states.end()};
}

AnimatorState* Animator::TriggeredState(const QString& trigger) const
{
    std::vector<AnimatorState*> states = States();
    std::erase_if(states, [&](const AnimatorState* state) {
        return trigger != (state->trigger().isEmpty() ? state->name() : state->trigger());
    });
    // An unknown trigger fails, whereas a known one whose states are all closed by `from` gives
    // null.
    if (states.empty())
        Fail("{} has no trigger \"{}\"", NameOf(*this), trigger);
    const auto open = std::ranges::find_if(states, [this](const AnimatorState* state) { return CanEnter(*state); });
    return open == states.end() ? nullptr : *open;
}

AnimatorState* Animator::WantedState() const
{
    // A state that a trigger entered is not cut short by the parameters.
    const auto* current = qobject_cast<AnimatorState*>(Current());
    // A state with a `when` is kept while its values hold, even after its last frame, and can be
    // left midway once they do not.
    if (current && (current->when().isEmpty() ? IsPlayingOut() : ParametersAskFor(*current)))
        return nullptr;

    for (AnimatorState* state : States())
        if (ParametersAskFor(*state) && CanEnter(*state))
            return state;
    return nullptr;
}

bool Animator::CanEnter(const AnimatorState& state) const
{
    return state.from().isEmpty() || state.from().contains(CurrentState());
}

bool Animator::ParametersAskFor(const AnimatorState& state) const
{
    const QVariantMap wanted = state.when();
    // Without the test for empty, all_of would hold for every state that has no `when`. Values are
    // compared as integers, so true equals 1.
    return !wanted.isEmpty() && std::all_of(wanted.keyBegin(), wanted.keyEnd(), [&](const QString& parameter) {
        return GetInteger(parameter) == wanted[parameter].toInt();
    });
}

bool Animator::IsPlayingOut() const
{
    return IsRunning() && Current() && !Current()->loop();
}
}
