import QtQuick
import Crovask.FrontEnd

// A sign-in that the server refused, or could not hear.
MenuOverlay {
    id: failure

    required property ProfileDialogBase dialog

    active: dialog.failedToLoginMessage !== ""
    titleKey: "sso_failed_to_login"

    Label { width: parent.width; text: failure.dialog.failedToLoginMessage; horizontalAlignment: Text.AlignHCenter }
    Button { objectName: "closeFailedToLogin"; anchors.horizontalCenter: parent.horizontalCenter; key: "ui_profile_close"; onClicked: failure.dialog.CloseFailedToLoginModal() }
}
