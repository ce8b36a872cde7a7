import QtQuick
import Crovask.GameScreen

MorvaneTrailUI {
    id: trail

    width: row.width + 10
    height: 116

    Panel { anchors.fill: parent }

    Row {
        id: row
        anchors.centerIn: parent

        Repeater {
            model: 6

            TrailSlot {
                required property int index

                objectName: `trailSpace${number}`
                number: index + 1
                onOpened: trail.ShowHideoutAttachedCards(index)
            }
        }

        EmblemButton {
            objectName: "lairs"
            anchors.verticalCenter: parent.verticalCenter
            visible: trail.hasLairsButton
            interactable: trail.lairCount > 0
            diameter: 52
            emblem: "coffin"
            key: "hud_lairs"
            tint: Theme.bloodDark
            onClicked: trail.ShowLairDialog()

            CountBadge { anchors.right: parent.right; visible: trail.lairCount > 0; text: trail.lairCount }
            Tooltip { key: "hud_lairs_help" }
        }
    }
}
