import QtQuick
import Crovask.GameScreen

GameHudBase {
    id: hud

    // The scene supplies the dialog in which cards are looked through.
    property CardCarouselDialogBase cardCarouselDialog

    anchors.fill: parent
    playerHud: panel
    seals: sealColumn
    stateVisuals: clock
    influenceTracker: influence
    trail: trailRow
    deckDiscards: discards
    inPlayCards: inPlay

    InfluenceVignette { anchors.fill: parent; weight: influence.value / influence.maximum }

    ClockPanel { id: clock; x: Theme.screenMargin; y: Theme.gapSmall }

    InPlayButton {
        id: inPlay
        anchors { left: clock.right; leftMargin: Theme.gapSmall; top: clock.top }
        cardCarouselDialog: hud.cardCarouselDialog
    }

    TrailPanel {
        id: trailRow
        anchors { horizontalCenter: parent.horizontalCenter; top: clock.top }
        cardCarouselDialog: hud.cardCarouselDialog
    }

    InfluencePanel { id: influence; anchors { right: parent.right; rightMargin: Theme.screenMargin; top: clock.top } }

    SealColumn {
        id: sealColumn
        objectName: "seals"
        anchors { left: clock.left; top: clock.bottom; topMargin: Theme.gapLarge }
        viewedSeat: panel.viewedSeat
        onSealPressed: seat => panel.ChangeViewedUser(seat)
    }

    DiscardPiles { id: discards; anchors.fill: parent; cardCarouselDialog: hud.cardCarouselDialog }

    CharacterPanel {
        id: panel
        anchors { left: clock.left; bottom: parent.bottom; bottomMargin: Theme.screenMargin }
        characterSealsUI: sealColumn
    }
}
