import QtQuick
import Crovask.FrontEnd

// The room's chat over the game, its button beside the pause button, and the bar that tells of the room's connection.
Item {
    ChatButton {
        window: chatWindow
        // Left of the pause button: below it stand the piles.
        anchors { right: parent.right; rightMargin: Theme.screenMargin + 20 + 44 + Theme.gap }
        y: 96
        diameter: 44
    }

    ChatWindow { id: chatWindow }
    NotificationBar {}
}
