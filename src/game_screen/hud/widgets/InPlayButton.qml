import QtQuick
import Crovask.GameScreen

InPlayCardsUI {
    id: inPlay

    width: 84
    height: 104

    Panel { anchors.fill: parent }

    EmblemButton {
        objectName: "inPlayCards"
        anchors.centerIn: parent
        interactable: inPlay.count > 0
        diameter: 56
        emblem: "card-play"
        key: "hud_in_play"
        onClicked: inPlay.ViewInPlayCardsButton()

        CountBadge { anchors.right: parent.right; visible: inPlay.count > 0; text: inPlay.count }
        Tooltip { key: "hud_in_play_help" }
    }
}
