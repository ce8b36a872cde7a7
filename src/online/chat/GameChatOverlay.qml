import QtQuick
import Crovask.FrontEnd

// The room's chat over the game, its button under the pause button, and the bar that tells of the room's connection.
Item {
    ChatButton {
        window: chatWindow
        anchors { right: parent.right; rightMargin: Theme.screenMargin + 12 }
        y: 156
        diameter: 44
    }

    ChatWindow { id: chatWindow }
    NotificationBar {}
}
