#pragma once

#include "engine/objects/component.h"
#include "online/core/connection_status_monitor.h"
#include "online/core/notification_bar_model.h"

#include <memory>

namespace Crovask::Online
{

/// The bar that network notices fade in on, over whatever screen is showing, one after another.
class NotificationBar : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NotificationBarBase)
    CROVASK_PROPERTY(QString, message)
    CROVASK_PROPERTY(double, alpha)
    CROVASK_PROPERTY(bool, closeVisible)
    CROVASK_PROPERTY(bool, catchesClicks)

public:
    using Component::Component;
    ~NotificationBar() override;

    /// The close button.
    Q_INVOKABLE void dismiss();

    /// Where the network's notices go.
    CvkNotificationDelegate& Delegate() { return _delegate; }
    const NotificationBarModel& Model() const { return _model; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update(double deltaTime) override;

private:
    void Show();

    NotificationBarModel _model;
    CvkNotificationDelegate _delegate{_model};
    /// Watches the room's connection in the scenes that play in one.
    std::unique_ptr<CvkConnectionStatusMonitor> _monitor;
};
}
