import QtQuick
import Crovask.FrontEnd

Panel {
    id: card

    // The hunter, the days and the city.
    required property var hunt
    // Empty for no badge.
    property string rank
    property alias cogRotation: cog.rotation

    height: 72
    paper: true
    shadowed: false
    blocksPointer: false

    Emblem {
        id: cog

        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: width
        name: "cog"
        color: card.rank ? Theme.goldDark : Theme.paperDark
    }

    Medallion {
        anchors.centerIn: cog
        width: 42
        visible: card.rank !== ""
        emblem: ""
        tint: Theme.blood

        FittedLabel { anchors.fill: parent; text: card.rank; size: Theme.fontSmall; color: Theme.goldBright }
    }

    Entry { x: 96; text: card.hunt[0]; size: Theme.fontLarge + 2; color: Theme.ink }
    Entry { x: 470; text: card.hunt[2]; color: Theme.inkFaded; font.italic: true }

    Text {
        anchors { right: parent.right; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
        color: Theme.blood
        font { family: Theme.serif; pixelSize: Theme.fontLarge + 2; bold: true }

        TextLocaliser { key: "leaderboard_days"; numberWildCardReplacement: card.hunt[1] }
    }

    component Entry: Label { anchors.verticalCenter: parent.verticalCenter }
}
