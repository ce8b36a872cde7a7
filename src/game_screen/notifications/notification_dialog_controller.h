#pragma once

#include "engine/animation/director.h"
#include "engine/objects/component.h"

namespace Crovask::Gameplay
{
class NotificationService;

/// Shows the queued notices one at a time. They take no input.
class NotificationDialogController : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NotificationDialogControllerBase)
    /// Its "Notice" timeline brings the notice in and takes it away again.
    CROVASK_REQUIRED(Crovask::Engine::Director*, director)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QString, description)

protected:
    void Start() override;

private:
    Task<> ShowNotifications();

    Engine::Injected<NotificationService> _notificationService;
};
}
