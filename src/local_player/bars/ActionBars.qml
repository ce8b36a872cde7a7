import QtQuick
import Crovask.LocalPlayer

ActionBarsBase {
    id: corner

    readonly property real headHeight: 42
    readonly property bool open: bar !== ActionBarsBase.None

    // A row of buttons.
    component ButtonRow: SelectableGroup {
        id: group

        property alias spacing: row.spacing
        default property alias buttons: row.data

        anchors.horizontalCenter: parent.horizontalCenter
        y: 52
        width: row.width
        height: row.height

        Row { id: row }
        NumberAnimation on opacity { running: group.visible; from: 0; to: 1; duration: Theme.brisk }
    }

    width: 568
    height: open ? 140 : headHeight
    opacity: status ? 1 : 0

    Behavior on height { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    Panel { anchors.fill: parent }

    Rectangle {
        x: Theme.stroke
        y: Theme.stroke
        width: parent.width - 2 * x
        height: corner.headHeight - 2 * y
        radius: Theme.radius - 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.alpha(Theme.seatColor(corner.seat), 0.8) }
            GradientStop { position: 1; color: Qt.alpha(Theme.seatColor(corner.seat), 0.05) }
        }
    }

    Medallion {
        id: seal
        x: 6
        y: 5
        width: corner.headHeight - 2 * y
        seat: corner.seat
        emblem: seat < 0 ? "sunset" : Theme.seatEmblem(seat)
    }

    FittedLabel {
        objectName: "turnStatus"
        anchors { left: seal.right; right: parent.right; margins: 10 }
        height: corner.headHeight
        horizontalAlignment: Text.AlignLeft
        text: corner.status
        color: Theme.paperLight
        size: Theme.fontBody - 1
    }

    ButtonRow {
        visible: corner.bar === ActionBarsBase.Hunter

        ActionButton { bars: corner; action: "move"; shortcut: 1; key: "ui_actions_move"; emblem: "boot-prints" }
        ActionButton { bars: corner; action: "pass"; shortcut: 2; key: "ui_actions_pass"; emblem: "hourglass" }
        ActionButton { bars: corner; action: "ticket"; shortcut: 3; key: "ui_actions_ticket"; emblem: "ticket"; visible: !corner.atSea }
        ActionButton { bars: corner; action: "rest"; shortcut: 4; key: "ui_actions_rest"; emblem: "bed"; visible: !corner.atSea }
        ActionButton { bars: corner; action: "search"; shortcut: 5; key: "ui_common_search"; emblem: "magnifying-glass"; visible: !corner.atSea }
        ActionButton { bars: corner; action: "special"; shortcut: 6; key: "ui_actions_special"; emblem: "card-play"; visible: !corner.atSea }
        ActionButton { bars: corner; action: "supply"; shortcut: 7; key: "ui_actions_supply"; emblem: "backpack"; visible: !corner.atSea }
        ActionButton { bars: corner; action: "trade"; shortcut: 8; key: "ui_actions_trade"; emblem: "card-exchange"; visible: !corner.atSea }
    }

    ButtonRow {
        visible: corner.bar === ActionBarsBase.Travel
        spacing: Theme.gapHuge

        ActionButton { bars: corner; action: "road"; shortcut: 1; key: "ui_actions_road"; emblem: "old-wagon" }
        ActionButton { bars: corner; action: "rail"; shortcut: 2; key: "ui_actions_rail"; emblem: "steam-locomotive" }
        ActionButton { bars: corner; action: "sea"; shortcut: 3; key: "ui_actions_sea"; emblem: "galleon" }
        ActionButton { bars: corner; action: "back"; shortcut: 4; key: "ui_actions_back"; emblem: "return-arrow" }
    }

    ButtonRow {
        visible: corner.bar === ActionBarsBase.Morvane
        spacing: Theme.gapHuge

        ActionButton { bars: corner; action: "prowl"; shortcut: 1; key: "ui_actions_move"; emblem: "bat-wing"; tint: Theme.bloodDark; width: 96 }
        ActionButton { bars: corner; action: "cards"; shortcut: 2; key: "ui_actions_cards"; emblem: "card-play"; tint: Theme.bloodDark; width: 96 }
        ActionButton { bars: corner; action: "finish"; shortcut: 3; key: "ui_actions_finish"; emblem: "coffin"; tint: Theme.bloodDark; width: 96 }
    }

    ButtonRow {
        visible: corner.bar === ActionBarsBase.Aside

        Item {
            width: back.width
            height: 76

            Button {
                id: back
                objectName: "returnButton"
                anchors.verticalCenter: parent.verticalCenter
                primary: true
                key: "ui_actions_return"
                emblem: "return-arrow"
                onClicked: corner.Press("return")
            }
        }
    }
}
