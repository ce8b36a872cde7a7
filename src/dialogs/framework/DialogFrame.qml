import QtQuick
import Crovask.GameScreen

// What every blocking dialog stands in: the dimmed screen, the framed panel, and the clips that open and close it.
// Its children fill a space of `contentWidth` by `contentHeight` below the title.
ModalScope {
    id: frame

    required property AnimatedDialog owner
    readonly property alias animator: clips
    default property alias content: holder.data
    property alias title: panel.title
    property alias titleKey: panel.titleKey
    property real contentWidth: 600
    property real contentHeight: 200
    // Off, the content floats on the dimmed screen.
    property bool framed: true
    property real dimming: 1
    // How far below the middle of the screen it stands.
    property real drop: 0
    property bool cancellable: false
    property string sound: "dialog_open"

    signal cancelled()

    anchors.fill: parent

    data: [
        Scrim { opacity: frame.owner.backgroundAlpha * frame.dimming },

        Item {
            id: body
            // What a lesson's note keeps clear of.
            objectName: "dialogBody"
            anchors { centerIn: parent; verticalCenterOffset: frame.drop }
            width: frame.contentWidth + 2 * panel.inset
            height: frame.contentHeight + panel.contentTop + panel.inset

            OrnateFrame { id: panel; anchors.fill: parent; visible: frame.framed }
            Item { id: holder; x: panel.inset; y: panel.contentTop; width: frame.contentWidth; height: frame.contentHeight }
        },

        DialogShortcut { action: "UICancel"; active: frame.cancellable; onTriggered: frame.cancelled() },

        StateAnimator {
            id: clips

            AnimatorState {
                name: "Open"
                duration: 0.2
                Cue { at: 0; onReached: frame.defaultSelected?.Select() }
                Cue { at: 0; onReached: Sounds.PlayAudio(frame.sound) }
                Track { target: body; property: "opacity"; from: 0; to: 1; end: 0.14 }
                Track { target: body; property: "scale"; from: 0.94; to: 1; easing: Easing.OutCubic }
            }

            // It lasts as long as a double click, whose second press must not reach the next question.
            AnimatorState {
                name: "Close"
                duration: 0.22
                Track { target: body; property: "opacity"; to: 0; end: 0.14 }
                Track { target: body; property: "scale"; to: 0.97 }
            }
        }
    ]
}
