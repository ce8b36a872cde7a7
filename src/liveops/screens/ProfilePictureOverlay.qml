import QtQuick
import Crovask.FrontEnd

// Choosing his picture among those that the title offers.
MenuOverlay {
    id: pictureOverlay

    required property ProfileDialogBase dialog
    property string chosen

    active: dialog.pictureOverlayShown
    titleKey: "sso_change_avatar"
    maxHeight: 640
    // Opens on the picture in use, which is not one to confirm again.
    onActiveChanged: chosen = active && dialog.avatars ? dialog.avatars.playerAddress : ""

    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 5
        spacing: Theme.gap

        Repeater {
            model: pictureOverlay.dialog.avatars ? pictureOverlay.dialog.avatars.avatars : []

            EmblemButton {
                required property var modelData
                required property int index

                objectName: "avatar" + index
                diameter: 96
                checked: pictureOverlay.chosen === modelData.address
                onClicked: pictureOverlay.chosen = modelData.address

                Image {
                    anchors { fill: parent; margins: 12 }
                    source: parent.modelData.picture
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gapLarge

        Button { key: "ui_input_cancel"; sound: "cancel"; onClicked: pictureOverlay.dialog.TogglePictureOverlay() }
        Button {
            objectName: "confirmPicture"
            key: "ui_input_confirm"
            primary: true
            interactable: pictureOverlay.dialog.avatars !== null && pictureOverlay.chosen !== "" && pictureOverlay.chosen !== pictureOverlay.dialog.avatars.playerAddress
            onClicked: { pictureOverlay.dialog.avatars.ChooseAvatar(pictureOverlay.chosen); pictureOverlay.dialog.TogglePictureOverlay() }
        }
    }
}
