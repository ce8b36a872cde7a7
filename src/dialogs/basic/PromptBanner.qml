import QtQuick
import Crovask.GameScreen

// A line of text that blocks nothing, with the clips that bring it in and take it away.
Panel {
    id: banner

    property alias text: line.text
    property string emblem
    readonly property alias animator: clips
    readonly property real emblemSpace: emblem ? icon.width + Theme.gapSmall : 0

    anchors.horizontalCenter: parent.horizontalCenter
    width: line.width + emblemSpace + 2 * Theme.gapLarge
    height: line.height + 2 * 9
    blocksPointer: false

    TextMetrics { id: natural; font: line.font; text: line.text }

    Emblem {
        id: icon
        x: Theme.gapLarge
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: width
        name: banner.emblem
        color: Theme.gold
    }

    Label {
        id: line
        x: Theme.gapLarge + banner.emblemSpace
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(Math.ceil(natural.advanceWidth) + 8, 720)
        horizontalAlignment: Text.AlignHCenter
    }

    StateAnimator {
        id: clips

        AnimatorState {
            name: "Open"
            duration: 0.16
            Track { target: banner; property: "opacity"; from: 0; to: 1 }
            Track { target: banner; property: "scale"; from: 0.92; to: 1; easing: Easing.OutBack }
        }

        AnimatorState { name: "Close"; duration: 0.1; Track { target: banner; property: "opacity"; to: 0 } }
    }
}
