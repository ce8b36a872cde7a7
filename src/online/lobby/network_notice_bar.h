#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "online/core/notification_bar_model.h"

namespace Crovask::Online
{
/// Draws the network's notices: a band that fades in over the screen, stays a few seconds or until it is closed, and
/// fades out.
class NetworkNoticeBar : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NetworkNoticeBarBase)
    CROVASK_PROPERTY(QString, message)
    CROVASK_PROPERTY(double, alpha)
    CROVASK_PROPERTY(bool, closable)

public:
    using Component::Component;

    NotificationBarModel& Model() { return _model; }
    /// A notice is on the bar, or fading.
    bool IsShowing() const { return _model.IsActive(); }

    void Show(std::string message, std::function<void()> onComplete, bool untilClick);
    Q_INVOKABLE void OnDismiss() { _model.OnDismiss(); }
    void Hide();

private:
    void Update(double deltaTime) override;
    void Mirror();

    NotificationBarModel _model;
};
}
