import QtQuick
import Crovask.GameScreen

MapRegionSelectable {
    id: region

    property real symbolScale: 1
    // Where its title goes, so that it stands above the names of the cities.
    required property Item titleLayer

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
        parent: region.titleLayer
        x: region.x + (region.width - width) / 2
        y: region.y + (region.height - height) / 2
        width: title.width + 24
        height: 34
        scale: region.symbolScale * (highlight.isFocused ? 1.08 : 1)
        visible: region.interactable
        radius: Theme.radiusSmall
        color: highlight.isFocused ? Theme.blood : Theme.panel
        border { color: highlight.isFocused ? Theme.goldBright : Theme.gold; width: Theme.stroke }

        MapLettering {
            id: title
            anchors.centerIn: parent
            text: region.title
            font { family: Theme.serif; pixelSize: Theme.fontBody }
            colour: Theme.paperLight
        }
    }
}
