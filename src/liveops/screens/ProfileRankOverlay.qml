import QtQuick
import Crovask.FrontEnd

// Choosing among the ranks he owns.
MenuOverlay {
    id: rankOverlay

    required property ProfileDialogBase dialog
    // Nothing at first, so Confirm waits for a rank of his; then the last he chose, at every opening.
    property string chosen

    active: dialog.rankOverlayShown
    titleKey: "sso_change_rank"
    maxHeight: 640
    spacing: Theme.gap

    Repeater {
        model: rankOverlay.dialog.ranks ? rankOverlay.dialog.ranks.ranks : []

        Button {
            required property var modelData

            width: parent.width
            text: modelData.name
            emblem: modelData.unlocked ? "" : "padlock"
            interactable: modelData.unlocked
            primary: rankOverlay.chosen === modelData.id
            onClicked: rankOverlay.chosen = modelData.id
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gapLarge

        Button { key: "ui_input_cancel"; sound: "cancel"; onClicked: rankOverlay.dialog.ToggleRankModal() }
        Button { objectName: "confirmRank"; key: "ui_input_confirm"; primary: true; interactable: rankOverlay.dialog.ranks !== null && rankOverlay.dialog.ranks.MayChoose(rankOverlay.chosen); onClicked: rankOverlay.dialog.ConfirmRankSelection(rankOverlay.chosen) }
    }
}
