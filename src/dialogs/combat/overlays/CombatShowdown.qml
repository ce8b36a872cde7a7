import QtQuick
import Crovask.GameScreen

// The icons of the two cards side by side, and the verdict between them.
Panel {
    id: showdown

    required property CombatBoardUI board
    // Each runs from 0 to 1.
    property real iconsShown
    property real verdictShown
    readonly property color verdictColor: board.morvaneCardCancelled ? Theme.good : Theme.danger

    width: 150 + 136 * Math.max(2, board.hunterIcons.length, board.morvaneIcons.length)
    height: 104
    radius: height / 2
    blocksPointer: false
    edge: Qt.tint(Theme.gold, Qt.alpha(verdictColor, Math.min(1, verdictShown)))

    Behavior on width { NumberAnimation { duration: Theme.quick } }

    ShowdownIcons { anchors { right: verdict.left; rightMargin: Theme.gap } emblems: showdown.board.hunterIcons; strip: showdown }

    Label {
        anchors { right: verdict.left; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
        visible: showdown.board.hunterIcons.length === 0
        opacity: showdown.verdictShown
        key: "combat_no_icons"
        color: Theme.textMuted
        font.italic: true
    }

    ShowdownIcons {
        anchors { left: verdict.right; leftMargin: Theme.gap }
        emblems: showdown.board.morvaneIcons
        strip: showdown
        opacity: showdown.iconsShown
    }

    Item {
        id: verdict
        anchors.centerIn: parent
        width: 84
        height: width

        Emblem { anchors { fill: parent; margins: 14 } name: "crossed-swords"; color: Theme.goldDark }

        Medallion {
            objectName: showdown.board.morvaneCardCancelled ? "hunterIconSuccess" : "hunterIconFailure"
            width: parent.width
            visible: showdown.verdictShown > 0
            scale: 2 - showdown.verdictShown
            opacity: showdown.verdictShown
            emblem: showdown.board.morvaneCardCancelled ? "checked-shield" : "broken-shield"
            tint: Qt.darker(showdown.verdictColor, 1.7)
            rim: showdown.verdictColor
        }
    }

    component ShowdownIcons: Row {
        id: icons

        required property Item strip
        required property var emblems

        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Repeater {
            model: icons.emblems

            Medallion {
                id: icon

                required property string modelData
                readonly property bool matched: icons.strip.board.matchedIcons.includes(modelData)

                width: 62
                emblem: modelData
                tint: matched ? Theme.highlight : Theme.bloodDark
                emblemColor: matched ? Theme.ink : Theme.paperLight
                opacity: matched || icons.strip.board.matchedIcons.length === 0 ? 1 : Theme.disabledOpacity

                Behavior on tint { ColorAnimation { duration: Theme.brisk } }
                NumberAnimation on scale { from: 1.6; to: 1; duration: Theme.brisk; easing.type: Easing.OutBack }

                Halo { radius: icon.radius; visible: icon.matched; color: Qt.alpha(Theme.highlight, 0.3) }
            }
        }
    }
}
