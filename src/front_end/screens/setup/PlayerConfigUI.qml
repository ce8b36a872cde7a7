import QtQuick
import Crovask.FrontEnd

PlayerConfigUIBase {
    id: seat

    required property PlayerConfigAdjuster adjuster

    objectName: `seat${playerIdx}`
    width: 244
    height: plate.y + plate.height

    // The side's button does the same for keys and pads.
    ZelvoButton {
        id: portrait

        width: parent.width
        height: card.height
        navigation: Selectable.None
        selectOnHover: false
        onClicked: seat.adjuster.OnPlayerTypeChanged(seat.playerIdx)

        Halo { radius: 12; spread: 9; color: Qt.alpha(Theme.highlight, 0.3); visible: seat.isHuman }
        CardView { id: card; width: parent.width; card: seat.sheet; visualState: CardTemplate.Open }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.night
            opacity: seat.isHuman || portrait.hovered ? 0 : 0.22

            Behavior on opacity { NumberAnimation { duration: Theme.brisk } }
        }
    }

    Well {
        id: plate

        y: portrait.height + 14
        width: parent.width
        height: 42
        radius: height / 2
        lit: seat.isHuman
        visible: !choice.text

        FittedLabel { anchors.fill: parent; visible: !seat.isHuman; key: "setup_computer"; color: Theme.textMuted }

        FittedLabel {
            anchors { fill: parent; leftMargin: 46; rightMargin: 46 }
            visible: seat.isHuman
            text: seat.playerName
            color: Theme.goldBright
        }

        Arrow { objectName: `previousHuman${seat.playerIdx}`; sign: "left"; onClicked: seat.adjuster.OnHumanIndexDecremented(seat.playerIdx) }
        Arrow { objectName: `nextHuman${seat.playerIdx}`; anchors.right: parent.right; sign: "right"; onClicked: seat.adjuster.OnHumanIndexIncremented(seat.playerIdx) }
    }

    Button {
        id: choice

        objectName: `seatChoice${seat.playerIdx}`
        anchors.fill: plate
        visible: text !== ""
        text: seat.controllerName || seat.difficultyName
        size: Theme.fontSmall + 2
        emblem: seat.isHuman ? "gamepad" : "gears"
        onClicked: seat.isHuman ? seat.OnControllerChanged() : seat.adjuster.OnAIDifficultyChanged(seat.playerIdx)
    }

    component Arrow: EmblemButton {
        diameter: 42
        visible: seat.showsHumanSelector
    }
}
