import QtQuick
import Crovask.GameScreen

MapCityNodeUIElement {
    id: label

    nameplate: plate
    z: nameOpen ? 1 : 0

    Item {
        id: plate
        x: label.nameCentre.x - width / 2
        y: label.nameCentre.y - height / 2
        width: printed.width + 2
        height: printed.height
        visible: label.nameWanted

        MapLettering {
            id: printed
            x: 1
            visible: raised.opacity < 1
            text: label.locationName
            font { family: Theme.serif; pixelSize: 15; bold: label.prominent }
            colour: Theme.ink
            haloColour: Theme.paperLight
        }

        Rectangle {
            id: raised
            anchors.fill: parent
            visible: opacity > 0
            opacity: label.nameOpen ? 1 : 0
            radius: 4
            color: Theme.panel

            Behavior on opacity { NumberAnimation { duration: Theme.quick } }

            MapLettering { x: 1; text: printed.text; font: printed.font; colour: Theme.paperLight; shapedWhenSeen: true }
        }
    }

    MapRoundel {
        x: -width / 2
        y: -height / 2
        width: 24
        height: width
        visible: opacity > 0
        opacity: label.numberOpen ? 1 : 0
        colour: Theme.panel
        rim: Theme.gold

        Behavior on opacity { NumberAnimation { duration: Theme.quick } }

        MapLettering {
            anchors { centerIn: parent; alignWhenCentered: false; verticalCenterOffset: 0.8 }
            text: label.number
            font { family: Theme.serif; pixelSize: 13; bold: true }
            colour: Theme.goldBright
            shapedWhenSeen: true
        }
    }
}
