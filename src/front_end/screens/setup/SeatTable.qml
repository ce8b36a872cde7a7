import QtQuick
import Crovask.FrontEnd

// The two sides, each with its seats and the button that takes or gives up the side.
PlayerConfigAdjuster {
    id: table

    readonly property bool nobodyPlays: !huntersAreHuman && !morvaneIsHuman
    readonly property Selectable firstControl: hunters.button

    width: 1440
    height: 540

    Side {
        id: hunters

        width: 1076
        name: "hunters"
        seats: [0, 1, 2, 3]
        taken: table.huntersAreHuman
    }

    Side {
        anchors.right: parent.right
        width: 344
        name: "morvane"
        seats: [4]
        taken: table.morvaneIsHuman
        color: Qt.tint(Theme.panel, Qt.alpha(Theme.blood, 0.16))
    }

    component Side: Panel {
        id: side

        property string name
        property var seats
        property bool taken
        readonly property alias button: take

        height: table.height
        edge: taken ? Theme.goldBright : Theme.goldDark

        Heading { y: 10; width: parent.width; key: `setup_${side.name}`; size: Theme.fontHeading - 4 }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 56
            spacing: 18

            Repeater {
                model: side.seats

                PlayerConfigUI {
                    required property int modelData

                    playerIdx: modelData
                    adjuster: table
                }
            }
        }

        Button {
            id: take

            objectName: `${side.name}Side`
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 18 }
            width: Math.min(380, parent.width - 48)
            key: side.taken ? "setup_leave_side" : `setup_take_${side.name}`
            primary: table.nobodyPlays
            onClicked: table.OnPlayerTypeChanged(side.seats[0])
        }
    }
}
