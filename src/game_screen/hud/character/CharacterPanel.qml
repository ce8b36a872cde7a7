import QtQuick
import Crovask.GameScreen

PlayerHUD {
    id: panel

    width: 330
    height: 146
    opacity: viewedSeat >= 0 && !inCombat ? 1 : 0
    characterWheelSpeedScale: 3
    characterContainers: [first, second, third, fourth]

    Behavior on opacity { NumberAnimation { duration: Theme.brisk } }

    ZelvoButton {
        id: portrait
        objectName: "characterPortrait"
        anchors.fill: parent
        visible: panel.opacity > 0
        interactable: panel.portraitInteractive
        onClicked: panel.CharacterPortraitButton()

        Panel {
            anchors.fill: parent
            blocksPointer: false
            edge: portrait.usable && portrait.hovered ? Theme.goldBright : Qt.alpha(Theme.gold, 0.85)
        }

        FocusRing { radius: Theme.radius }
    }

    Item {
        anchors { fill: parent; margins: 2 }
        clip: true

        CharacterSlot { id: first; angle: panel.wheelAngle + 90 }
        CharacterSlot { id: second; angle: panel.wheelAngle + 180 }
        CharacterSlot { id: third; angle: panel.wheelAngle + 270 }
        CharacterSlot { id: fourth; angle: panel.wheelAngle }
    }
}
