import QtQuick
import Crovask.GameScreen

DraggableTradeAreaBase {
    id: area
    height: 280
    playerCanOrder: true
    sortAlphabetically: true
    slotRow: row
    slotWidth: 152
    warningIcon: icon

    Well {
        anchors.fill: parent
        color: Qt.tint(Theme.well, Qt.alpha(Theme.seatColor(area.seat), area.highlighted ? 0.34 : 0.14))
        border.color: area.highlighted ? Theme.highlight : Theme.seatColor(area.seat)

        Behavior on color { ColorAnimation { duration: Theme.quick } }

        Emblem { anchors.centerIn: row; width: 170; height: width; name: Theme.seatEmblem(area.seat); color: Qt.alpha(Theme.paper, 0.05) }
        Medallion { id: seal; x: Theme.gap; y: 10; width: 44; seat: area.seat }

        Label {
            anchors { left: seal.right; leftMargin: Theme.gap; verticalCenter: seal.verticalCenter }
            text: area.ownerText
            size: Theme.fontLarge
            color: Theme.seatTextColor(area.seat)
        }

        Item { id: row; anchors { fill: parent; margins: Theme.gapSmall; topMargin: 56 } }
    }

    // Lifted out of the area, so that its warnings lie above the cards.
    DialogWarningIcon { id: icon; parent: area.parent; x: area.x + area.width - width - Theme.gap; y: area.y + 10; z: 120 }
}
