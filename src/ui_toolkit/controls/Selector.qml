import QtQuick
import Crovask.UiToolkit

// One of several `options` between two arrows, with its caption.
SelectorBase {
    id: selector

    property alias text: row.text
    property alias key: row.key
    property real fieldWidth: text ? 300 : width - 2 * Theme.gapSmall

    implicitWidth: text ? 560 : 316
    implicitHeight: Theme.controlHeight
    opacity: usable ? 1 : Theme.disabledOpacity

    ControlRow { id: row; reserved: selector.fieldWidth }

    Well {
        anchors { right: parent.right; rightMargin: Theme.gapSmall; verticalCenter: parent.verticalCenter }
        width: selector.fieldWidth
        height: 40
        radius: height / 2
        lit: selector.hovered

        FittedLabel {
            anchors { fill: parent; leftMargin: 44; rightMargin: 44 }
            text: selector.options[selector.value] ?? ""
            color: Theme.goldBright
        }

        EmblemButton {
            objectName: "previousOption"
            diameter: parent.height
            sign: "left"
            sound: ""
            navigation: Selectable.None
            selectOnHover: false
            onClicked: selector.Step(-1)
        }

        EmblemButton {
            objectName: "nextOption"
            anchors.right: parent.right
            diameter: parent.height
            sign: "right"
            sound: ""
            navigation: Selectable.None
            selectOnHover: false
            onClicked: selector.Step(1)
        }
    }
}
