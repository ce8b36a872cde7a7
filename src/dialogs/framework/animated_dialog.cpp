/*
 * Runs a dialog through closed, opening, opened and closing, with a clip and a background fade for
 * each change. Opening and closing may interrupt each other: each clip takes a new number, and
 * whoever finds its number outdated leaves the state to its successor. Open and close events stay
 * paired, even across interruptions and destruction.
 */
#include "dialogs/framework/animated_dialog.h"

#include "engine/stage.h"
#include "game_screen/events/ui_events.h"

#include <algorithm>

namespace Crovask::Gameplay
{
namespace
{
constexpr double BackgroundFadeSpeed = 6;
constexpr const char* OpenTrigger = "Open";
constexpr const char* CloseTrigger = "Close";
}

void AnimatedDialog::OnCreated()
{
    // A dialog that lacks one of its clips fails here, and not in the middle of a game.
    for (const char* clip : {OpenTrigger, CloseTrigger})
        _dialogAnimator->Named(clip);
    SetActive(dialog(), false);
}

void AnimatedDialog::OnDestroyed()
{
    // Covers a dialog destroyed while closing too, as its closing has not been announced yet.
    if (State != DialogState::Closed)
        UIEvents::OnDialogClosed(!doesNotBlockInput(), this);
}

Task<> AnimatedDialog::OpenDialog()
{
    return Owned([this] { return Open(); });
}

Task<> AnimatedDialog::CloseDialog()
{
    return Owned([this] { return Shut(); });
}

void AnimatedDialog::StartOpening()
{
    Run([this] { return Open(); });
}

void AnimatedDialog::StartClosing()
{
    Run([this] { return Shut(); });
}

Task<> AnimatedDialog::Open()
{
    // A repeated call joins the opening under way, or ends at once if the dialog is already open.
    if (IsOpen())
        co_return co_await WaitWhile(DialogState::Opening);

    const bool wasClosed = std::exchange(State, DialogState::Opening) == DialogState::Closed;
    SetActive(dialog(), true);
    if (!doesNotBlockInput())
        ComeToFront();
    // An interrupted closing was never announced, so the listeners still count this dialog as open.
    if (wasClosed)
        UIEvents::OnDialogOpened(!doesNotBlockInput(), this);
    OnOpened();
    if (co_await PlayToEnd(OpenTrigger))
        State = DialogState::Opened;
}

Task<> AnimatedDialog::Shut()
{
    if (!IsOpen())
        co_return co_await WaitWhile(DialogState::Closing);

    State = DialogState::Closing;
    // Once an opening has taken over, hiding the dialog here would hide one that is meant to be
    // seen.
    if (!co_await PlayToEnd(CloseTrigger))
        co_return;
    SetActive(dialog(), false);
    State = DialogState::Closed;
    UIEvents::OnDialogClosed(!doesNotBlockInput(), this);
}

Task<> AnimatedDialog::WaitWhile(DialogState state)
{
    while (State == state)
        co_await NextFrame();
}

/// False when another clip took over.
Task<bool> AnimatedDialog::PlayToEnd(QString trigger)
{
    const int clip = ++_clip;
    // The fade's direction comes from `State`, so callers must set that before they play a clip.
    Run([this, clip] { return FadeBackground(IsOpen() ? 1 : 0, clip); });
    co_await _dialogAnimator->Trigger(trigger);
    co_return clip == _clip;
}

Task<> AnimatedDialog::FadeBackground(double target, int clip)
{
    while (clip == _clip && backgroundAlpha() != target)
    {
        const double step = BackgroundFadeSpeed * Engine::Stage::Current().DeltaTime();
        // A frame of 0.05 seconds gives steps of 0.3, so the alpha runs 0, 0.3, 0.6, 0.9, 1. The
        // clamp makes it land exactly on the target, without which the loop's comparison might
        // never end it.
        _backgroundAlpha = std::clamp(backgroundAlpha() + (target > 0 ? step : -step), 0.0, 1.0);
        co_await NextFrame();
    }
}

void AnimatedDialog::ComeToFront()
{
    for (const QQuickItem* sibling : parentItem()->childItems())
    {
        // With sibling dialogs at 0 and 2 this one moves to 3. Opened again it stays at 3, so
        // depths do not grow without need.
        if (sibling != this && qobject_cast<const AnimatedDialog*>(sibling))
            setZ(std::max(z(), sibling->z() + 1));
    }
}
}
