import QtQuick
import Crovask.GameScreen

CardAnimationDialogBase {
    id: root

    property alias sound: frame.sound

    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator
    timeSpentShowingCardMs: faceUp ? 1700 : 900

    DialogFrame {
        id: frame
        owner: root
        framed: false
        dimming: 0.5
        contentWidth: 900
        contentHeight: face.y + face.height
        defaultSelected: skipCard

        Panel {
            id: caption
            anchors.horizontalCenter: parent.horizontalCenter
            width: line.width + 2 * Theme.gapLarge
            height: 64

            Row {
                id: line
                anchors.centerIn: parent
                spacing: Theme.gap

                Medallion { anchors.verticalCenter: parent.verticalCenter; width: 44; seat: root.seat; visible: seat >= 0 }
                Label { anchors.verticalCenter: parent.verticalCenter; text: root.title; size: Theme.fontLarge }
            }
        }

        CardView {
            id: face
            anchors.horizontalCenter: parent.horizontalCenter
            y: caption.height + Theme.gapLarge
            width: 280
            card: root.card
            visualState: root.faceUp ? CardTemplate.Open : CardTemplate.Back

            Halo { spread: 24; drop: 8 }
        }

        Selectable {
            id: skipCard
            parent: frame
            anchors.fill: parent
            onClicked: root.Skip()
        }
    }
}
