/*
 * Network notices queue up for a single bar, which plays one at a time as a state machine stepped
 * once per frame. Show starts or replaces a notice, Update carries it through its phases, and the
 * callback runs when the last fade ends. The delegate steps the bar first and then its queue,
 * using the bar's playing flag to decide whether the next notice must wait.
 */
#include "online/core/notification_bar_model.h"

#include "runtime/log.h"

namespace Crovask::Online
{
namespace
{
/// How long a waiting notice lets the one on the bar be read before it replaces it.
constexpr double ReplaceAfter = 2;
}

void NotificationBarModel::Show(std::string message, std::function<void()> onComplete, bool untilClick)
{
    _isPlaying = true;
    _keepAlive = untilClick;
    _catchesClicks = untilClick;
    _onComplete = std::move(onComplete);
    const bool running = _phase != Phase::Idle;
    // A visible notice has to fade before its text changes, so the new text is parked until Hiding
    // ends. From full alpha with a FadeTime of 0.2, the step is 1 / 0.1 = 10, which takes one
    // frame.
    if (running && _alpha > 0)
    {
        _nextMessage = std::move(message);
        _phase = Phase::Hiding;
        _step = _alpha / (FadeTime / 2);
        return;
    }
    _message = std::move(message);
    StartShowing();
}

void NotificationBarModel::OnDismiss()
{
    // This hides nothing itself: the next Update finds the flag cleared and starts the fade.
    if (_phase == Phase::Holding && _held >= ReadBeforeClose)
        _keepAlive = false;
}

void NotificationBarModel::StartShowing()
{
    _isPlaying = true;
    _phase = Phase::FadingIn;
    _step = (1 - _alpha) / FadeTime;
    _held = 0;
}

void NotificationBarModel::Update(double deltaTime)
{
    switch (_phase)
    {
    case Phase::Idle: return;
    case Phase::Hiding:
        if (_alpha > 0)
            _alpha = std::max(0.0, _alpha - _step);
        if (_alpha <= 0)
        {
            _message = std::move(_nextMessage);
            StartShowing();
        }
        return;
    case Phase::FadingIn:
        // One step a frame, whatever the frame's length: with the default fade the notice is shown at once.
        if (_alpha < 1)
            _alpha = std::min(1.0, _alpha + _step);
        if (_alpha >= 1)
            _phase = Phase::Holding;
        return;
    case Phase::Holding:
        _held += deltaTime;
        if (_catchesClicks ? _keepAlive : _held < KeepAliveTime)
            return;
        _isPlaying = false;
        _phase = Phase::FadingOut;
        _step = _alpha / FadeTime;
        return;
    case Phase::FadingOut:
        if (_alpha > 0)
            _alpha = std::max(0.0, _alpha - _step);
        if (_alpha <= 0)
        {
            _phase = Phase::Idle;
            // The phase is Idle and the member emptied before the call, so a callback may itself
            // call Show without its new callback being lost.
            if (auto onComplete = std::exchange(_onComplete, {}))
                onComplete();
        }
        return;
    }
}

void NotificationBarModel::Disable()
{
    _isPlaying = false;
}

void CvkNotificationDelegate::NotifyUser(const std::string& message, NotificationPriority priority,
                                         std::function<void()> onComplete, CallbackTrigger trigger)
{
    Log::Info("{}", message);
    // Only waiting notices are dropped, along with their callbacks; the one on the bar stays until
    // Update replaces it.
    if (priority == NotificationPriority::ClearAllOthers)
        NetworkNotifications.clear();
    NetworkNotifications.push_back({message, std::move(onComplete), trigger == CallbackTrigger::UserClick});
}

bool CvkNotificationDelegate::IsDequeuingNotifications() const
{
    return _helpBar.IsPlaying() || !NetworkNotifications.empty();
}

void CvkNotificationDelegate::Update(double deltaTime)
{
    _helpBar.Update(deltaTime);
    if (NetworkNotifications.empty())
        return;
    if (_helpBar.IsPlaying())
    {
        // Counting starts at 0 on the first frame that finds a notice waiting: with frames of 0.5
        // seconds, the fifth reaches 2 and replaces the bar's notice.
        _waited = _waited < 0 ? 0 : _waited + deltaTime;
        if (_waited < ReplaceAfter)
            return;
    }
    _waited = -1;
    NetworkNotification next = std::move(NetworkNotifications.front());
    NetworkNotifications.pop_front();
    _helpBar.Show(std::move(next.message), std::move(next.onComplete), next.untilClick);
}
}
