import QtQuick
import Crovask.GameScreen

// A telegram that slides in near the top right corner of the screen.
NotificationDialogControllerBase {
    id: controller
    anchors.fill: parent
    director: playback

    /// A panel a screen margin from the right edge, such as the room's chat, that the notice keeps to the left of while
    /// it is shown.
    property Item keepClearOf: null

    Director {
        id: playback
        Timeline {
            name: "Notice"
            duration: 3.6
            Track { target: telegram; property: "opacity"; keys: [[0, 0], [0.25, 1], [3.3, 1], [3.6, 0]] }
            Track { target: slide; property: "x"; from: 40; to: 0; end: 0.3; easing: Easing.OutCubic }
            SoundGroupClip { soundGroup: "notification"; duration: 0.1 }
        }
    }

    // Left of the pause button, and of the chat's button beside it in a game online, which stay in reach; left of the
    // chat itself while that is open, so that it hides none of the table.
    Panel {
        id: telegram
        objectName: "notice"
        anchors {
            top: parent.top; right: parent.right; topMargin: 112
            rightMargin: controller.keepClearOf && controller.keepClearOf.visible
                ? Theme.screenMargin + controller.keepClearOf.width + Theme.gap : 176
        }
        width: 330
        height: words.height + 2 * Theme.gap
        paper: true
        blocksPointer: false
        opacity: 0
        visible: opacity > 0
        transform: Translate { id: slide }

        Column {
            id: words
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.gap
            spacing: Theme.gapTiny

            Label { width: parent.width; text: controller.title; color: Theme.blood; font.bold: true }
            Label { width: parent.width; text: controller.description; color: Theme.ink; size: Theme.fontSmall }
        }
    }
}
