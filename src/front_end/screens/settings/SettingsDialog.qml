import QtQuick
import Crovask.FrontEnd

SettingsDialogBase {
    id: settings

    anchors.fill: parent

    MenuPage {
        titleKey: "menu_settings"
        defaultSelected: pages.firstControl
        onBack: settings.OnBackPressed()

        actions: [
            Weblink { key: "settings_website"; url: settings.websiteLink },
            Weblink { key: "settings_privacy"; url: settings.privacyPolicyLink },
            Button { key: "settings_support"; visible: settings.supportAddress !== ""; onClicked: settings.SendReportIssueEmail() },
            Button { key: "credits_title"; onClicked: settings.LoadCreditsScene() }
        ]

        OrnateFrame {
            anchors.centerIn: parent
            width: pages.width + 140
            height: pages.height + 100

            SettingsPages {
                id: pages
                anchors.centerIn: parent
                extraPageKey: "settings_tab_online"
                extraPage: Column {
                    spacing: Theme.gapLarge

                    SettingsToggle { objectName: "chat_filter"; width: parent.width; prefKey: "chat_filter"; key: "settings_chat_filter" }
                    ServerAddressSetting { width: parent.width }
                }
            }
        }
    }

    component Weblink: Button {
        property string url

        visible: url !== ""
        onClicked: settings.OpenWeblink(url)
    }
}
