import QtQuick
import Crovask.FrontEnd

// The rooms of the server, and the ways into one.
LobbyDialogBase {
    id: lobby

    anchors.fill: parent
    nameEntry: entry
    titleFont: Theme.serif

    MenuPage {
        titleKey: "lobby_title"
        defaultSelected: createPublic
        onBack: lobby.OnBackPressed()

        actions: [
            Button { id: createPublic; objectName: "createPublic"; key: "lobby_create_public"; primary: true; onClicked: lobby.OnCreatePressed(false) },
            Button { objectName: "createPrivate"; key: "lobby_create_private"; onClicked: lobby.OnCreatePrivatePressed() },
            Button { objectName: "joinByKey"; key: "lobby_join_key"; onClicked: lobby.OnCreatePressed(true) }
        ]

        OrnateFrame {
            id: frame

            anchors.centerIn: parent
            width: 1040
            height: parent.height

            Label {
                id: subtitle
                y: 36
                // As far from both sides as the refresh button is, so that a long address never runs under it.
                x: frame.inset + refresh.width + Theme.gap
                width: parent.width - 2 * x
                text: lobby.subtitle
                color: Theme.gold
                font.italic: true
                horizontalAlignment: Text.AlignHCenter
            }

            EmblemButton {
                id: refresh
                objectName: "refreshRooms"
                // Clear of the frame's scrolled corner.
                anchors { right: parent.right; rightMargin: frame.inset; verticalCenter: subtitle.verticalCenter }
                diameter: 44
                emblem: "anticlockwise-rotation"
                tooltip: refreshText.text
                onClicked: lobby.RefreshRoomGrid()
                Label { id: refreshText; visible: false; key: "lobby_refresh" }
            }

            Label {
                objectName: "noRooms"
                anchors.centerIn: parent
                width: parent.width - 2 * frame.inset
                visible: lobby.rooms.length === 0
                key: "lobby_empty"
                color: Theme.textMuted
                horizontalAlignment: Text.AlignHCenter
            }

            ScrollView {
                id: list

                anchors { fill: parent; margins: frame.inset; topMargin: 84 }
                visible: lobby.rooms.length > 0

                Column {
                    spacing: Theme.gapSmall

                    Repeater {
                        model: lobby.rooms

                        RoomRowItem {
                            required property var modelData
                            width: list.availableWidth
                            room: modelData
                            onClicked: lobby.OnRoomClicked(modelData.name)
                            onPressedChanged: lobby.HoldRows(pressed)
                            Component.onDestruction: if (pressed) lobby.HoldRows(false)
                        }
                    }
                }
            }
        }
    }

    InputDialog { id: entry }

    component RoomRowItem: ZelvoButton {
        id: row

        property var room
        readonly property bool lit: usable && (hovered || focusShown)

        height: 76
        interactable: room.joinable

        Panel { anchors.fill: parent; color: row.lit ? Theme.raised : Theme.panelLight; blocksPointer: false }

        Medallion {
            id: seal
            x: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            emblem: row.room.started ? "sands-of-time" : "castle"
            tint: row.room.started ? Theme.raised : Theme.seaDeep
        }

        Label {
            anchors { left: seal.right; leftMargin: Theme.gap; right: seats.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            text: row.room.name
            size: Theme.fontLarge
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: row.usable ? Theme.text : Theme.textMuted
        }

        Row {
            id: seats
            anchors { right: state.left; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
            spacing: Theme.gapTiny

            Repeater {
                model: row.room.players
                Medallion { width: 30; emblem: "person"; tint: Theme.leather }
            }
            Label {
                objectName: "playerCount"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: Theme.gapTiny
                text: row.room.count
                size: Theme.fontSmall
                color: row.usable ? Theme.text : Theme.textMuted
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                visible: row.room.spectators > 0
                text: row.room.watchers
                size: Theme.fontSmall
                color: Theme.textMuted
            }
        }

        Label {
            id: state
            anchors { right: parent.right; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
            width: 120
            horizontalAlignment: Text.AlignRight
            key: row.room.started ? "lobby_room_started" : row.room.joinable ? "lobby_room_join" : "lobby_room_full"
            color: row.usable ? Theme.goldBright : Theme.textMuted
        }

        FocusRing {}
    }
}
