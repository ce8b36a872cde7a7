import QtQuick
import Crovask.GameScreen

TradeDialogAreaBase {
    id: area

    property bool editable
    readonly property bool offers: offered.count > 0

    width: 630
    height: offeredBed.y + offeredBed.height
    topCarousel: kept
    bottomCarousel: offered

    Well {
        id: keptBed
        width: parent.width
        height: 262
        border.color: Theme.seatColor(area.seat)

        FittedLabel { y: Theme.gapSmall; width: parent.width; text: area.topTitle; color: Theme.seatTextColor(area.seat) }
        CardCarousel { id: kept; cardWidth: 136; anchors { fill: parent; margins: Theme.gapSmall; topMargin: 42 } }
    }

    Row {
        id: movers
        anchors { horizontalCenter: parent.horizontalCenter; top: keptBed.bottom; topMargin: Theme.gapSmall }
        spacing: Theme.gapLarge
        enabled: area.editable

        EmblemButton { objectName: `add${area.seat}`; diameter: 48; sign: "down"; tooltip: addHint.text; interactable: kept.count > 0; onClicked: area.AddButton() }
        EmblemButton { objectName: `remove${area.seat}`; diameter: 48; sign: "up"; tooltip: removeHint.text; interactable: area.offers; onClicked: area.RemoveButton() }

        Label { id: addHint; visible: false; key: "trade_add_card_hint" }
        Label { id: removeHint; visible: false; key: "trade_remove_card_hint" }
    }

    Well {
        id: offeredBed
        y: movers.y + movers.height + Theme.gapSmall
        width: parent.width
        height: keptBed.height
        lit: area.offers

        FittedLabel { y: Theme.gapSmall; width: parent.width; text: area.bottomTitle; color: Theme.gold }
        CardCarousel { id: offered; cardWidth: 136; anchors { fill: parent; margins: Theme.gapSmall; topMargin: 42 } }

        Label {
            anchors { centerIn: parent; verticalCenterOffset: 21 }
            visible: !area.offers
            key: "trade_no_cards"
            color: Theme.textDisabled
            font.italic: true
        }
    }
}
