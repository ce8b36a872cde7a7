import QtQuick
import Crovask.GameScreen

DialogWarningIconBase {
    id: root

    readonly property bool warning: activeWarnings.length > 0

    width: 44
    height: 44

    MouseArea {
        id: inputBlocker
        anchors.centerIn: parent
        width: 6000
        height: 6000
        visible: root.warningsShown
        onClicked: root.InputBlockerButton()
    }

    EmblemButton {
        id: warningButton

        property real size: !root.warning ? 0 : lit ? 1.3 : 1
        property real pulse: 1

        diameter: root.width
        emblem: "hazard-sign"
        tint: Theme.blood
        interactable: root.warning
        visible: size > 0
        scale: size * (lit ? 1 : pulse)
        onClicked: root.warningsShown ? root.InputBlockerButton() : root.IconButton()

        Behavior on size { NumberAnimation { duration: Theme.quick } }

        SequentialAnimation on pulse {
            running: warningButton.visible
            loops: Animation.Infinite
            NumberAnimation { to: 0.8; duration: Theme.slow; easing.type: Easing.InOutSine }
            NumberAnimation { to: 1; duration: Theme.slow; easing.type: Easing.InOutSine }
        }
    }

    Panel {
        anchors { right: parent.left; rightMargin: Theme.gap; top: parent.top }
        width: 520
        height: warnings.height + 2 * Theme.gap
        visible: root.warningsShown
        edge: Theme.danger
        blocksPointer: false

        Label {
            id: warnings
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.gap
            text: root.activeWarnings.join("\n")
        }
    }
}
