import QtQuick
import Crovask.GameScreen

OKDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    DialogFrame {
        id: frame
        owner: root
        title: root.title
        contentWidth: root.description.length > 240 ? 860 : 600
        contentHeight: (root.description ? message.height + Theme.gapLarge + Theme.gapSmall : Theme.gapSmall) + okButton.height
        // Most notices tell of something on the map or the trail.
        dimming: 0.6
        defaultSelected: okButton

        Label {
            id: message
            width: parent.width
            text: root.description
            size: text.length > 700 ? Theme.fontSmall : Theme.fontLarge
            horizontalAlignment: Text.AlignHCenter
        }

        DialogButtons {
            Button { id: okButton; key: "dialog_ok"; primary: true; onClicked: root.OkButton() }
        }
    }
}
