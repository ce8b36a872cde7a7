#pragma once

#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"
#include "state/localisation.h"

namespace Crovask::FrontEnd
{
/// The settings, with the way to the credits and whichever links the publisher has set.
class SettingsDialog : public Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsDialogBase)
    CROVASK_PROPERTY(QString, supportAddress)
    CROVASK_PROPERTY(QString, websiteLink)
    CROVASK_PROPERTY(QString, privacyPolicyLink)

public:
    Q_INVOKABLE void LoadCreditsScene();
    Q_INVOKABLE void SendReportIssueEmail() const;
    Q_INVOKABLE void OpenWeblink(const QString& url) const;

protected:
    void OnEnabled() override;

private:
    Engine::Injected<ILocalisationService> _localisation;
};
}
