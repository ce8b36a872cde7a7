import QtQuick
import Crovask.GameScreen

// One card of the hand. Pointed at or selected, it rises, and a copy that is large enough to read appears above it.
ZelvoButton {
    id: held

    property alias card: face.card
    property alias visualState: face.visualState
    property bool revealed: false
    property real cardWidth: 128
    readonly property bool lit: hovered || focusShown

    height: cardWidth * 1.4
    z: lit ? 1 : 0
    selectOnHover: false
    sound: "card_flip"

    CardView {
        id: face
        y: held.lit ? -12 : 0
        width: held.cardWidth

        Behavior on y { NumberAnimation { duration: Theme.quick } }

        Halo { radius: face.width * 0.05; spread: 6; color: held.lit ? Qt.alpha(Theme.highlight, 0.4) : Theme.shadow }
        FocusRing { control: held }

        // Everybody can see this one.
        Medallion {
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top; verticalCenterOffset: -8 }
            width: 30
            visible: held.revealed
            emblem: "semi-closed-eye"
            tint: Theme.blood
        }
    }

    Loader {
        // Clear of the prompt, which lies just above the hand.
        anchors { horizontalCenter: face.horizontalCenter; bottom: parent.bottom; bottomMargin: 244 }
        active: held.lit && held.visualState !== CardTemplate.Back

        sourceComponent: CardView {
            width: 280
            card: held.card
            visualState: CardTemplate.Open
            transformOrigin: Item.Bottom

            NumberAnimation on scale { from: 0.85; to: 1; duration: Theme.quick; easing.type: Easing.OutCubic }
            Halo { radius: parent.width * 0.05; spread: 18; drop: 6 }
        }
    }
}
