import QtQuick
import Crovask.GameScreen

// A combatant's name, health and bites.
Panel {
    id: plate

    required property Item combatant
    readonly property real share: combatant.health / combatant.startingHealth

    width: 260
    height: 88
    blocksPointer: false

    Medallion { x: 10; y: 9; width: 36; seat: plate.combatant.seat }

    FittedLabel {
        x: 54
        y: 9
        width: parent.width - x - 12
        height: 36
        horizontalAlignment: Text.AlignLeft
        text: plate.combatant.characterName
        size: Theme.fontLarge
        color: Theme.paperLight
    }

    Well {
        id: track
        x: 12
        y: 50
        width: (bites.visible ? bites.x - 8 : parent.width - 12) - x
        height: 28

        // What has just been lost lingers a moment.
        Rectangle {
            x: 2
            y: 2
            width: (track.width - 4) * lingering
            height: track.height - 4
            radius: 4
            color: Theme.goldBright

            property real lingering: plate.share
            Behavior on lingering { enabled: plate.visible; NumberAnimation { duration: 2 * Theme.slow; easing.type: Easing.InCubic } }
        }

        Rectangle { x: 2; y: 2; width: (track.width - 4) * plate.share; height: track.height - 4; radius: 4; color: Theme.blood }

        Row {
            anchors.centerIn: parent
            spacing: 6

            Emblem { anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; name: "hearts"; color: Theme.paperLight }
            Label { text: `${plate.combatant.health} / ${plate.combatant.startingHealth}`; color: Theme.paperLight; font.bold: true }
        }
    }

    Row {
        id: bites
        anchors { right: parent.right; rightMargin: 12; verticalCenter: track.verticalCenter }
        visible: plate.combatant.maximumBites > 0
        spacing: 4

        Emblem { anchors.verticalCenter: parent.verticalCenter; width: 24; height: 24; name: "fangs"; color: plate.combatant.bites > 0 ? Theme.danger : Theme.textMuted }
        Label { text: `${plate.combatant.bites}/${plate.combatant.maximumBites}` }
    }
}
