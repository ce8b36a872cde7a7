import QtQuick
import Crovask.GameScreen

// The location card, with what lies on it tucked in beside it.
HideoutUI {
    id: slot

    property int number
    signal opened

    width: 104
    height: 102
    locationPlace: location
    encounterPlace: encounter
    combatCardPlace: combatCard

    Well {
        anchors.fill: button
        border { color: Theme.line; width: 1 }

        Label { anchors.centerIn: parent; visible: !slot.occupied; text: slot.number; size: Theme.fontHeading; color: Theme.textDisabled }
    }

    ZelvoButton {
        id: button

        readonly property bool lit: usable && (hovered || focusShown)

        anchors { fill: parent; leftMargin: 2; rightMargin: 2 }
        interactable: slot.occupied
        onClicked: slot.opened()
        onLitChanged: location.view.SetAssociatedLocationHighlight(lit)

        Place { id: combatCard; x: 60; width: 40 }

        Place {
            id: location
            x: encounter.shown || combatCard.shown ? 0 : (parent.width - width) / 2
            width: 72

            Behavior on x { enabled: location.opacity > 0; NumberAnimation { duration: Theme.brisk; easing.type: Easing.OutCubic } }

            Halo { visible: button.lit; color: Qt.alpha(Theme.highlight, 0.4); radius: 4; spread: 5 }
        }

        Place { id: encounter; x: 60; y: 45; width: 40 }

        CountBadge {
            anchors { horizontalCenter: location.horizontalCenter; bottom: parent.bottom; bottomMargin: -5 }
            visible: slot.occupied
            text: slot.number
            color: Theme.panel
        }

        CountBadge {
            objectName: "additionalCards"
            anchors { right: parent.right; verticalCenter: encounter.top; verticalCenterOffset: -3 }
            visible: text !== ""
            text: slot.additionalCards
        }

        RumourToken { x: location.x - 5; y: 34; width: 26; visible: slot.hasRumourToken }

        Tooltip { key: slot.number === 1 ? "hud_trail_head_help" : slot.number === 6 ? "hud_trail_end_help" : "hud_trail_help" }
        FocusRing {}
    }

    component Place: TrailPlace {
        height: width * 1.4
        view: card
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.8

        Behavior on opacity { NumberAnimation { duration: Theme.brisk } }
        Behavior on scale { NumberAnimation { duration: Theme.brisk; easing.type: Easing.OutBack } }

        CardView { id: card; width: parent.width }
    }
}
