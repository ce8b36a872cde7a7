import QtQuick
import Crovask.FrontEnd

// The title screen.
Scene {
    NightBackdrop { anchors.fill: parent }

    Column {
        x: parent.width / 2 - 350 - width / 2
        y: parent.height * 0.34 - height / 2
        spacing: 22

        Wordmark {}

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.gold
            font { family: Theme.serif; pixelSize: 34; italic: true }

            TextLocaliser { key: "ui_title_motto" }
        }
    }
}
