import QtQuick
import Crovask.FrontEnd

// Asking for the account to be deleted, by mail.
MenuOverlay {
    id: deletion

    required property ProfileDialogBase dialog

    active: dialog.deleteAccountShown
    titleKey: "sso_delete_account"

    Label { width: parent.width; key: "sso_delete_account_request"; horizontalAlignment: Text.AlignHCenter }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gapLarge

        Button { objectName: "keepAccount"; key: "ui_input_cancel"; sound: "cancel"; onClicked: deletion.dialog.ToggleDeleteAccountModal() }
        Button { objectName: "mailDeletion"; key: "sso_delete_account_send"; primary: true; onClicked: deletion.dialog.OpenDeleteAccountEmail() }
    }
}
