import QtQuick
import Crovask.GameScreen

MapLocationSelectable {
    MapHighlight {
        id: highlight

        // A sea's waters. It is left without a drawing for a city.
        MapPicture { objectName: "area"; visible: highlight.isFocused; resolution: 0.4; colour: Theme.paperLight; opacity: 0.7 }

        MapPicture {
            objectName: "glow"
            visible: opacity > 0
            opacity: highlight.isActive ? 1 : 0
            scale: highlight.isFocused ? 1.25 : 1
            colour: highlight.emissionColour

            Behavior on opacity { NumberAnimation { duration: Theme.brisk } }
            Behavior on scale { NumberAnimation { duration: Theme.quick } }
        }
    }
}
