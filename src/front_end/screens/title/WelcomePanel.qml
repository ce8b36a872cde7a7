import QtQuick
import Crovask.FrontEnd

// The game in one page: enough to take a side and make the first move.
ModalScope {
    id: welcome

    // From the middle of the screen.
    property real offset: 0

    signal begun()

    anchors.fill: parent
    active: false
    defaultSelected: begin

    DialogShortcut { action: "UICancel"; onTriggered: closeWelcome.Click() }

    OrnateFrame {
        id: frame

        anchors { centerIn: parent; horizontalCenterOffset: welcome.offset }
        width: 900
        height: contentTop + page.height + inset
        titleKey: "welcome_title"

        Column {
            id: page

            x: 52
            y: frame.contentTop
            width: frame.width - 2 * x
            spacing: Theme.gap + Theme.gapTiny

            Label {
                width: parent.width
                key: "welcome_story"
                font.italic: true
                horizontalAlignment: Text.AlignHCenter
            }

            Column {
                spacing: 14

                Point { topic: "hunters"; emblem: "top-hat"; tint: Theme.seatColor(0) }
                Point { topic: "morvane"; emblem: "evil-bat"; tint: Theme.seatColor(4) }
                Point { topic: "days"; emblem: "sun"; tint: Theme.leather }
                Point { topic: "trail"; emblem: "footprint"; tint: Theme.seaDeep }
                Point { topic: "combat"; emblem: "crossed-swords"; tint: Theme.raised }
                Point { topic: "controls"; emblem: "compass"; tint: Theme.raised }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gapLarge

                Button { id: closeWelcome; key: "welcome_close"; sound: "cancel"; onClicked: welcome.active = false }
                Button { id: begin; width: 300; key: "welcome_begin"; primary: true; onClicked: welcome.begun() }
            }
        }
    }

    component Point: Row {
        id: point

        property string topic
        property alias emblem: seal.emblem
        property alias tint: seal.tint

        spacing: Theme.gap

        Medallion { id: seal; anchors.verticalCenter: parent.verticalCenter; width: 68 }

        Column {
            width: page.width - seal.width - point.spacing

            Heading { key: `welcome_${point.topic}_title`; size: Theme.fontLarge - 2 }
            Label { width: parent.width; key: `welcome_${point.topic}`; size: Theme.fontBody - 2 }
        }
    }
}
