/*
 * Copies the publisher's contact details into the dialog's properties at each enabling, and opens
 * mails and web pages through the desktop. The report mail takes its address from that copy, so
 * the dialog has to have been enabled first.
 */
#include "front_end/screens/settings/settings_dialog.h"

#include "app/platform/build_version.h"
#include "app/platform/global_settings.h"
#include "app/scene_loading/load_scene_data.h"
#include "front_end/screens/settings/email.h"

#include <QDesktopServices>

namespace Crovask::FrontEnd
{
using App::BuildVersion;

void SettingsDialog::LoadCreditsScene()
{
    setEnabled(false);
    TimelineSceneLoading::LoadSceneData::To("CreditsScene").LoadScene();
}

void SettingsDialog::SendReportIssueEmail() const
{
    const Email report{
        supportAddress().toStdString(), "support_subject", {"support_line_what", "support_line_expected"}};
    // These two lines are not localised; Link puts them above the translated ones, and takes the
    // subject from the localisation service as well.
    QDesktopServices::openUrl(
        report.Link({fmt::format("Version: v{} build {}", BuildVersion::Version(), BuildVersion::BuildNumberString()),
                     "Platform: " + BuildVersion::Platform()},
                    *_localisation));
}

void SettingsDialog::OpenWeblink(const QString& url) const
{
    QDesktopServices::openUrl(QUrl(url));
}

void SettingsDialog::OnEnabled()
{
    Dialog::OnEnabled();
    const App::PublisherSettings& publisher = App::ZelvoTechGlobalSettings::Inst().Publisher;
    _supportAddress = publisher.SupportEmail;
    _websiteLink = publisher.WebsiteLink;
    _privacyPolicyLink = publisher.PrivacyPolicyLink;
}
}
