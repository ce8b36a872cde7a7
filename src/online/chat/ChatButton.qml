import QtQuick
import Crovask.FrontEnd

// Opens the chat, and counts on its badge the lines that came while it was closed.
EmblemButton {
    id: button

    required property ChatWindowBase window

    objectName: "chatButton"
    visible: window.available
    diameter: 52
    emblem: "chat-bubble"
    key: "chat_open"
    onClicked: window.Show()

    Rectangle {
        objectName: "chatUnread"
        visible: button.window.unreadText !== ""
        anchors { right: parent.right; top: parent.top; rightMargin: -Theme.gapTiny }
        width: Math.max(height, count.implicitWidth + Theme.gap)
        height: 28
        radius: height / 2
        color: Theme.blood
        border { color: Theme.goldBright; width: Theme.stroke }

        Text {
            id: count
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font { family: Theme.sans; pixelSize: Theme.fontSmall; bold: true }
            color: Theme.paperLight
            text: button.window.unreadText
        }
    }
}
