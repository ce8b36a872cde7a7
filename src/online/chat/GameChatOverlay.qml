import QtQuick
import Crovask.FrontEnd

// The room's chat over the game: its button sits under the pause button.
Item {
    ChatButton {
        window: chatWindow
        anchors { right: parent.right; rightMargin: Theme.screenMargin + 12 }
        y: 156
        diameter: 44
    }

    ChatWindow { id: chatWindow }
}
