#pragma once

#include "online/core/net_contracts.h"

#include <deque>
#include <functional>
#include <string>

namespace Crovask::Online
{
/// A notice from the network, waiting for the bar.
struct NetworkNotification
{
    std::string message;
    std::function<void()> onComplete;
    bool untilClick = false;
};

/// What the notification bar does, frame by frame: it fades a notice in, holds it for a few seconds or until it is
/// dismissed, fades it out and then runs its callback. The scene's bar draws it; a program without a window uses it
/// as it is.
class NotificationBarModel
{
public:
    /// Replaces whatever is on the bar; the replaced notice's callback never runs.
    void Show(std::string message, std::function<void()> onComplete, bool untilClick);
    /// The close button. A press that comes as the notice shows was meant for what it covers: it is not taken until
    /// the notice has stood long enough to be read.
    void OnDismiss();
    /// One frame of `deltaTime` seconds.
    void Update(double deltaTime);
    void Disable();

    bool IsPlaying() const { return _isPlaying; }
    bool IsActive() const { return _phase != Phase::Idle; }
    bool ShowsCloseButton() const { return _keepAlive; }
    bool CatchesClicks() const { return _catchesClicks; }
    double Alpha() const { return _alpha; }
    const std::string& Message() const { return _message; }

    double KeepAliveTime = 3;
    double FadeTime = 0.2;
    /// How long a notice to be closed stands before its close button is taken.
    double ReadBeforeClose = 0.4;

private:
    enum class Phase
    {
        Idle,
        /// The last notice fades out quickly before the next one shows.
        Hiding,
        FadingIn,
        Holding,
        FadingOut,
    };

    void StartShowing();

    Phase _phase = Phase::Idle;
    std::string _message;
    std::string _nextMessage;
    std::function<void()> _onComplete;
    bool _isPlaying = false;
    bool _keepAlive = false;
    bool _catchesClicks = false;
    double _alpha = 0;
    double _step = 0;
    double _held = 0;
};

/// Shows network notices one after another on one bar.
class CvkNotificationDelegate final : public INotificationDelegate
{
public:
    explicit CvkNotificationDelegate(NotificationBarModel& bar) : _helpBar(bar) {}

    using INotificationDelegate::NotifyUser;
    void NotifyUser(const std::string& message, NotificationPriority priority, std::function<void()> onComplete,
                    CallbackTrigger trigger) override;
    bool IsDequeuingNotifications() const override;

    /// One frame: the bar's and the queue's.
    void Update(double deltaTime);

    std::deque<NetworkNotification> NetworkNotifications;

private:
    NotificationBarModel& _helpBar;
    /// A notice is on the bar, and the next waits this long before it replaces it.
    double _waited = -1;
};
}
