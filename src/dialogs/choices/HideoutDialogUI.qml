import QtQuick
import Crovask.GameScreen

HideoutDialogUIBase {
    id: space

    required property int index
    required property HideoutChoiceDialog owner
    // What the button says while the space is not chosen.
    required property string selectKey
    property bool roomForEncounters: encounterCount > 0

    objectName: `space${index}`
    width: 176
    height: selectButton.y + selectButton.height

    Heading { id: number; width: parent.width; text: space.index + 1; size: Theme.fontLarge; color: space.occupied ? Theme.gold : Theme.textDisabled }

    Well {
        id: bed
        y: number.height + Theme.gapSmall
        width: parent.width
        height: 280
        border.color: space.chosen ? Theme.highlight : space.offered ? Theme.gold : Theme.line
        color: space.chosen ? Theme.bloodDark : Theme.well

        Halo { visible: space.chosen; color: Qt.alpha(Theme.highlight, 0.2) }
    }

    ZelvoButton {
        id: viewButton
        objectName: `view${space.index}`
        anchors { fill: bed; margins: Theme.gap }
        interactable: space.occupied
        scale: usable && hovered ? 1.03 : 1
        onClicked: space.owner.ViewCards(space)

        Behavior on scale { NumberAnimation { duration: Theme.quick } }

        CardView { id: under; width: parent.width; card: space.bottomCard; visible: card !== undefined; respectRevealedState: space.respectRevealedState }

        CardView {
            id: over
            // The encounters lie below the card, where they hide none of its print.
            readonly property real encounterBand: 32 + 2 * Theme.gapTiny
            readonly property real centred: (parent.height - height) / 2

            anchors {
                bottom: parent.bottom
                bottomMargin: under.visible ? (space.encounterCount > 0 ? encounterBand / 2 : 0)
                                            : space.roomForEncounters ? Math.max(centred, encounterBand) : centred
            }
            width: parent.width
            card: space.topCard
            visible: space.occupied
            respectRevealedState: space.respectRevealedState
        }

        Row {
            anchors { horizontalCenter: parent.horizontalCenter; top: over.bottom; topMargin: Theme.gapTiny }
            spacing: Theme.gapTiny

            Repeater {
                model: Math.min(space.encounterCount, 4)
                Medallion { width: over.encounterBand - 2 * Theme.gapTiny; emblem: CardStyles.of("encounter").crest; tint: Theme.raised }
            }
        }

        RumourToken {
            id: rumourToken
            anchors { horizontalCenter: over.right; verticalCenter: over.top; horizontalCenterOffset: -10; verticalCenterOffset: 10 }
            width: 44
            visible: space.hasRumourToken
        }

        FocusRing {}
    }

    Button {
        id: selectButton
        objectName: `select${space.index}`
        y: bed.y + bed.height + Theme.gap
        width: parent.width
        height: space.owner.anyOffered ? implicitHeight : 0
        visible: space.offered
        key: space.chosen ? "ui_common_cancel" : space.selectKey
        onClicked: space.owner.Toggle(space)
    }
}
