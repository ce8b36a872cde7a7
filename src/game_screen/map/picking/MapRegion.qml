import QtQuick
import Crovask.GameScreen

MapRegionSelectable {
    id: region

    required property real symbolScale
    required property real largestSymbolScale
    // Where its title goes, so that it stands above the names of the cities.
    required property Item titleLayer

    titleSize: Qt.size(plate.width * largestSymbolScale, plate.height * largestSymbolScale)

    MapHighlight {
        id: highlight

        MapPicture {
            objectName: "area"
            visible: opacity > 0
            opacity: highlight.isFocused ? 1 : 0
            resolution: 0.45
            colour: Theme.highlight

            Behavior on opacity { NumberAnimation { duration: Theme.quick } }
        }
    }

    Rectangle {
        id: plate
        parent: region.titleLayer
        x: region.x + (region.width - width) / 2
        y: region.y + (region.height - height) / 2
        width: title.width + 16
        height: 27
        radius: Theme.radiusSmall
        scale: region.symbolScale
        visible: region.interactable
        color: highlight.isFocused ? Theme.blood : Theme.panel
        border { color: highlight.isFocused ? Theme.goldBright : Theme.gold; width: Theme.stroke }

        MapLettering {
            id: title
            anchors.centerIn: parent
            text: region.title
            font { family: Theme.serif; pixelSize: Theme.fontSmall }
            colour: Theme.paperLight
        }
    }
}
