import QtQuick
import Crovask.GameScreen

CardInvokeDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    DialogFrame {
        id: frame
        owner: root
        title: root.title
        contentWidth: 600
        contentHeight: face.y + face.height + Theme.gapLarge + okButton.height
        dimming: 0.6
        defaultSelected: okButton

        PresentedCard { id: face; owner: root; anchors.horizontalCenter: parent.horizontalCenter; y: Theme.gapSmall; card: root.card }

        DialogButtons {
            Button { id: okButton; key: "dialog_ok"; primary: true; onClicked: root.OkButton() }
        }
    }
}
