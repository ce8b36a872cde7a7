#pragma once

#include "runtime/subscription.h"
#include "state/localisation.h"

#include <deque>
#include <string>

namespace Crovask::Gameplay
{
struct Notification
{
    std::string Title;
    std::string Description;
};

/// The queue of pop-up notices. It outlives scenes, so one that is queued in this scene may be shown in the next.
class NotificationService
{
public:
    explicit NotificationService(const ILocalisationService& localisation) : _localisation(localisation) {}

    void Initialize();

    void EnqueueNotification(const std::string& titleKey, const std::string& descriptionKey,
                             const LocaleParams& descriptionParams = {});
    bool NotificationsAvailable() const { return !_notifications.empty(); }

    /// The oldest. There must be one.
    Notification ConsumeNotification();

private:
    void ListenToTheGame();

    const ILocalisationService& _localisation;
    std::deque<Notification> _notifications;
    Subscriptions _always;
    Subscriptions _inGame;
};
}
