import QtQuick
import Crovask.GameScreen

MapSeaNodeUIElement {
    id: label

    nameplate: lettering

    MapLettering {
        id: lettering
        x: label.nameCentre.x - width / 2
        y: label.nameCentre.y - height / 2
        visible: opacity > 0
        opacity: label.nameOpen ? 1 : 0
        text: label.locationName
        font { family: Theme.serif; pixelSize: 15; italic: true; letterSpacing: 0.5 }
        colour: Qt.darker(Theme.seaDeep, 2)
        haloColour: Qt.tint(Theme.sea, Qt.alpha(Theme.paperLight, 0.55))

        Behavior on opacity { NumberAnimation { duration: Theme.quick } }
    }
}
