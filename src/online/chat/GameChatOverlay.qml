import QtQuick
import Crovask.FrontEnd

// The room's chat over the game, its button beside the pause button (the decks lie below that), and the bar that tells
// of the room's connection.
Item {
    ChatButton {
        window: chatWindow
        anchors { right: parent.right; rightMargin: Theme.screenMargin + 20 + 44 + Theme.gapLarge }
        y: 96
        diameter: 44
    }

    ChatWindow { id: chatWindow }
    NotificationBar {}
}
