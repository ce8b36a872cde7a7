import QtQuick
import Crovask.GameScreen

MapConnectionSelectable {
    MapHighlight {
        id: highlight
        focusedStateColour: Theme.bloodBright

        MapPicture {
            objectName: "glow"
            visible: opacity > 0
            opacity: highlight.isActive ? 1 : 0
            resolution: 0.7
            colour: highlight.emissionColour

            Behavior on opacity { NumberAnimation { duration: Theme.brisk } }
        }
    }
}
