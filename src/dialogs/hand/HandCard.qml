import QtQuick
import Crovask.GameScreen

// One card of the hand. Pointed at or selected, it rises and opens to a size at which it can be read.
ZelvoButton {
    id: held

    property alias card: face.card
    property int visualState: CardTemplate.Front
    property bool revealed: false
    property real cardWidth: 140
    // A face-down card has nothing to read.
    property bool readable: visualState !== CardTemplate.Back
    readonly property bool lit: hovered || focusShown
    readonly property bool enlarged: lit && readable

    height: cardWidth * 1.4
    z: lit ? 2 : face.width > cardWidth ? 1 : 0
    selectOnHover: false
    sound: "card_flip"

    CardView {
        id: face
        x: (held.cardWidth - width) / 2
        y: held.height - height - lift
        width: held.enlarged ? 280 : held.cardWidth
        visualState: held.enlarged ? CardTemplate.Open : held.visualState

        property real lift: held.lit ? 12 : 0

        Behavior on width { enabled: held.visible; NumberAnimation { duration: Theme.quick; easing.type: Easing.OutCubic } }
        Behavior on lift { NumberAnimation { duration: Theme.quick } }

        Halo { radius: face.width * 0.05; spread: held.lit ? 18 : 6; drop: 2 }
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
}
