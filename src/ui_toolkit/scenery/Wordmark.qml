import QtQuick
import Crovask.UiToolkit

// The name of the game, which is the same in every language.
Column {
    spacing: 2

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Crovask"
        color: Theme.paper
        font { family: Theme.serif; pixelSize: 148; capitalization: Font.SmallCaps; letterSpacing: 10 }
    }

    Flourish { width: 620; anchors.horizontalCenter: parent.horizontalCenter }
}
