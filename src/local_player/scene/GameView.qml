import QtQuick
import Crovask.LocalPlayer

GameViewBase {
    id: view

    anchors.fill: parent
    map: board
    hud: gameHud
    hand: cardArea
    bars: actionBars
    combatBoard: combat
    dialogs: gameDialogs
    pauseDialog: pause

    MapView { id: board; anchors.fill: parent }
    GameHud { id: gameHud; cardCarouselDialog: gameDialogs.carousel }
    CardUI { id: cardArea }
    ActionBars { id: actionBars; anchors { right: parent.right; bottom: parent.bottom; margins: Theme.screenMargin } }

    EmblemButton {
        id: pauseButton
        objectName: "pauseButton"
        anchors { right: parent.right; rightMargin: Theme.screenMargin + 20 }
        y: 96
        diameter: 44
        emblem: "cog"
        onClicked: view.OnPausePressed()
    }

    // The smallest control grows to a fingertip's size.
    PlatformScaler { transformsToScale: [pauseButton]; environment: ({ Handheld: 1.25 }) }

    CombatBoard { id: combat; cardCarouselDialog: gameDialogs.carousel; onPausePressed: view.OnPausePressed() }
    GameDialogs { id: gameDialogs }
    SimpleDisplayDialog { id: pause; anchors.fill: parent; dialogTemplate: PauseDialog {} }
}
