import QtQuick
import Crovask.GameScreen

AIChatDialogBase {
    id: chat

    width: bubble.width
    height: bubble.height

    Panel {
        id: bubble
        width: line.x + line.width + Theme.gap
        height: Math.max(44, line.height + Theme.gap)
        paper: true
        blocksPointer: false
        edge: Theme.seatColor(chat.seat)
        visible: opacity > 0
        opacity: chat.shown ? 1 : 0

        Behavior on opacity { NumberAnimation { duration: Theme.brisk } }

        Medallion { x: -Theme.gapSmall; anchors.verticalCenter: parent.verticalCenter; width: 54; seat: chat.seat }

        TextMetrics { id: unwrapped; font: line.font; text: line.text }

        Label {
            id: line
            x: 58
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.ceil(unwrapped.advanceWidth) + 6, 620)
            text: chat.chatText
            color: Theme.ink
            font.italic: true
        }
    }
}
