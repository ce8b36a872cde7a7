import QtQuick
import Crovask.GameScreen

// The emblems of the effects in force. It is there only while there are any.
ZelvoButton {
    id: button

    readonly property alias list: effects
    property alias key: caption.key
    readonly property bool lit: hovered || focusShown

    width: row.width + 12
    height: 42
    visible: effects.emblems.length > 0

    StatusEffectList { id: effects }

    Well { anchors.fill: parent; radius: height / 2; lit: button.lit }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3

        Repeater {
            model: effects.emblems

            Medallion {
                required property string modelData

                width: 32
                emblem: modelData
                tint: button.lit ? Theme.leather : Theme.raised
                emblemColor: Theme.goldBright

                NumberAnimation on scale { from: 1.8; to: 1; duration: Theme.slow; easing.type: Easing.OutBack }
            }
        }

        Label { id: caption; anchors.verticalCenter: parent.verticalCenter; visible: key !== ""; leftPadding: 6; rightPadding: 10; size: Theme.fontSmall }
    }

    FocusRing { radius: height / 2 }
}
