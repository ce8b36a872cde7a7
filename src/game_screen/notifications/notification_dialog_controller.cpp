/*
 * Looks into the notification queue every two seconds and plays the oldest notice, provided that
 * the timeline is not still busy with the one before.
 */
#include "game_screen/notifications/notification_dialog_controller.h"

#include "game_screen/notifications/notification_service.h"

namespace Crovask::Gameplay
{
void NotificationDialogController::Start()
{
    if (_notificationService)
        Run([this] { return ShowNotifications(); });
}

Task<> NotificationDialogController::ShowNotifications()
{
    constexpr Seconds CheckInterval{2};
    while (true)
    {
        if (_notificationService->NotificationsAvailable() && !_director->IsPlaying())
        {
            // Taken from the queue only when it can be shown at once; until then it waits there,
            // and the texts on screen are not overwritten.
            const Notification notification = _notificationService->ConsumeNotification();
            _title = notification.Title;
            _description = notification.Description;
            _director->Play("Notice");
        }
        co_await Delay(CheckInterval);
    }
}
}
