import QtQuick
import Crovask.GameScreen

// The look of a draw pile: a stack that thins as it runs out, with its emblem, name and count.
Item {
    id: pile

    readonly property DeckUI deck: parent as DeckUI
    property string emblem
    property alias key: name.key
    property color tint: Theme.panel
    readonly property int layers: Math.min(3, Math.ceil((deck.count - 1) / 8))

    anchors.fill: parent

    Repeater {
        model: Math.max(0, pile.layers)

        Rectangle {
            required property int index

            x: 2 * (pile.layers - index)
            y: x
            width: pile.width
            height: pile.height
            radius: Theme.radiusSmall
            color: Theme.panel
            border { color: Theme.goldDark; width: 1 }
        }
    }

    Panel {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: pile.deck.count > 0 ? pile.tint : Theme.well
        opacity: pile.deck.count > 0 ? 1 : 0.7
        shadowed: false

        Behavior on color { ColorAnimation { duration: Theme.brisk } }

        Rectangle { anchors { fill: parent; margins: 4 } radius: 3; color: "transparent"; border { color: Theme.line; width: 1 } }

        Emblem {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 11
            width: 44
            height: width
            name: pile.emblem
            color: pile.deck.count > 0 ? Theme.gold : Theme.textDisabled
        }

        FittedLabel { id: name; x: 5; y: 56; width: parent.width - 2 * x; size: Theme.fontTiny }
        FittedLabel { y: 73; width: parent.width; text: pile.deck.count; size: Theme.fontSmall; color: Theme.goldBright }

        HoverHandler { id: pointer }
        Tooltip { control: null; wanted: pointer.hovered; key: name.key + "_help" }
    }
}
