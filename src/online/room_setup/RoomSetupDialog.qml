import QtQuick
import Crovask.FrontEnd

// The room before its game: the five seats, who is at the table, and the leader's rules.
RoomSetupDialogBase {
    id: room

    anchors.fill: parent
    chat: chatWindow
    inviteFriends: invitations
    freePlacementToggle: freePlacement
    rumourTokenToggle: rumours
    lairsToggle: lairs
    powerCardParentToggle: allPowers
    powerCardToggles: [hide, wolfForm, misdirect, darkCall, feed]

    MenuPage {
        id: page

        titleKey: "room_heading"
        defaultSelected: room.isLeader ? start : null
        onBack: room.OnBackPressed()

        actions: [
            // Lifted, so that its name below stays on the screen.
            ChatButton { window: chatWindow; anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -12 } },
            Button {
                objectName: "invite"
                key: "room_invite"
                visible: room.offersInvitations
                interactable: room.canInvite
                onClicked: room.OnInvitePressed()
            },
            Button {
                id: start
                objectName: "startGame"
                width: 300
                key: "room_start"
                sound: "confirm"
                primary: true
                visible: room.isLeader
                interactable: room.canStart
                onClicked: room.OnPlayButton()
            }
        ]

        Label {
            id: roomLine
            objectName: "roomTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: room.title + " \u2014 " + room.keyLine
            color: Theme.goldBright
            font.italic: true
            size: Theme.fontLarge
        }

        Panel {
            id: seatsPanel

            anchors { top: roomLine.bottom; topMargin: Theme.gap }
            width: 900
            height: 372
            edge: Theme.goldDark
            opacity: room.roomClosed ? 0.4 : 1
            enabled: !room.roomClosed

            Heading { id: seatsHeading; x: Theme.gap; y: Theme.gapSmall; key: "room_seats"; size: Theme.fontLarge }
            // Where Player 2 first shows, what it means.
            FittedLabel {
                objectName: "localPlayersNote"
                anchors { left: seatsHeading.right; leftMargin: Theme.gapLarge; right: parent.right; rightMargin: Theme.gap; verticalCenter: seatsHeading.verticalCenter }
                horizontalAlignment: Text.AlignRight
                visible: room.sharesMachine
                key: "room_local_players_note"
                size: Theme.fontSmall
                color: Theme.textMuted
                font.italic: true
            }

            Column {
                x: Theme.gap
                y: 52
                width: parent.width - 2 * Theme.gap
                spacing: Theme.gapTiny

                Repeater {
                    model: room.seatRows

                    SeatRow {
                        required property var modelData
                        required property int index
                        width: parent.width
                        row: modelData
                    }
                }
            }
        }

        Panel {
            anchors { left: seatsPanel.right; leftMargin: Theme.gapLarge; right: parent.right; top: seatsPanel.top }
            height: seatsPanel.height
            edge: Theme.goldDark
            opacity: seatsPanel.opacity
            enabled: seatsPanel.enabled

            Heading { x: Theme.gap; y: Theme.gapSmall; key: "room_members"; size: Theme.fontLarge }

            Column {
                x: Theme.gap
                y: 52
                width: parent.width - 2 * Theme.gap
                spacing: Theme.gapSmall

                Repeater {
                    model: room.memberRows

                    Row {
                        required property var modelData

                        spacing: Theme.gapSmall
                        height: 40

                        Medallion {
                            width: 34
                            anchors.verticalCenter: parent.verticalCenter
                            emblem: modelData.leader ? "crown" : modelData.spectator ? "eye-target" : "person"
                            tint: modelData.local ? Theme.blood : Theme.leather
                        }
                        Label {
                            id: memberName
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(memberWidth.advanceWidth + 2, 330)
                            text: modelData.name
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                            TextMetrics { id: memberWidth; font: memberName.font; text: memberName.text }
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: modelData.ready
                            key: "room_ready"
                            size: Theme.fontSmall
                            color: Theme.good
                        }
                    }
                }
            }
        }

        Panel {
            anchors { top: seatsPanel.bottom; topMargin: Theme.gap; bottom: parent.bottom }
            width: parent.width
            edge: Theme.goldDark
            opacity: seatsPanel.opacity
            enabled: seatsPanel.enabled

            Grid {
                anchors.centerIn: parent
                columns: 5
                columnSpacing: Theme.gapLarge
                rowSpacing: Theme.gapTiny
                verticalItemAlignment: Grid.AlignVCenter

                Heading { leftPadding: Theme.gap; key: "room_rules"; size: Theme.fontLarge }
                Rule { id: freePlacement; key: "setup_free_placement"; noteKey: "setup_free_placement_note" }
                Rule { id: rumours; key: "setup_rumours"; noteKey: "setup_rumours_note" }
                Rule { id: lairs; key: "advanced_rules_lairs"; noteKey: "setup_lairs_note" }
                Rule { id: allPowers; key: "setup_powers"; noteKey: "setup_powers_note" }
                Power { id: hide; card: "Hide" }
                Power { id: wolfForm; card: "Wolf Form" }
                Power { id: misdirect; card: "Misdirect" }
                Power { id: darkCall; card: "Dark Call" }
                Power { id: feed; card: "Feed" }
            }
        }

        FittedLabel {
            objectName: "waitingLine"
            x: 184
            y: parent.height + 22
            width: parent.width - x - 720
            height: Theme.controlHeight
            text: room.waitingLine
            size: Theme.fontLarge - 2
            color: Theme.goldBright
            font.italic: true
        }
    }

    InviteFriends { id: invitations }
    ChatWindow { id: chatWindow }

    component Rule: Toggle {
        property alias noteKey: note.key

        width: 240
        interactable: room.isLeader

        Label { id: note; opacity: 0 }
        Tooltip { text: note.text }
    }

    component Power: Rule {
        property string card

        key: `power_card_name_${card}`
        noteKey: `card_desc_${card}`
    }

    component SeatRow: Item {
        id: seatRow

        property var row

        height: 58

        Medallion { id: seal; anchors.verticalCenter: parent.verticalCenter; width: 52; seat: seatRow.row.seat }

        Column {
            anchors { left: seal.right; leftMargin: Theme.gap; right: selector.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }

            Label {
                width: parent.width
                text: seatRow.row.character
                size: Theme.fontLarge
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                color: seatRow.row.mine ? Theme.goldBright : seatRow.row.human ? Theme.text : Theme.textMuted
            }
            // Who plays it.
            Label {
                objectName: `seatPlayer${seatRow.row.seat}`
                width: parent.width
                visible: text !== ""
                text: seatRow.row.name
                size: Theme.fontSmall
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                color: Theme.textMuted
                font.italic: true
            }
        }

        Row {
            id: selector
            anchors { right: claim.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            spacing: Theme.gapSmall
            visible: seatRow.row.showSelector
            width: visible ? implicitWidth : 0

            // Which of the people at this machine plays the seat.
            Label { id: stepperNote; visible: false; key: "room_local_player_note" }
            EmblemButton {
                diameter: 40
                sign: "left"
                tooltip: stepperNote.text
                onClicked: room.OnHumanIndexChanged(seatRow.row.seat, -1)
            }
            Label {
                objectName: `localPlayer${seatRow.row.seat}`
                anchors.verticalCenter: parent.verticalCenter
                text: seatRow.row.localPlayerName
                size: Theme.fontLarge
                color: Theme.goldBright
            }
            EmblemButton {
                diameter: 40
                sign: "right"
                tooltip: stepperNote.text
                onClicked: room.OnHumanIndexChanged(seatRow.row.seat, 1)
            }
        }

        Button {
            id: claim
            objectName: `claim${seatRow.row.seat}`
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 180
            key: seatRow.row.mine ? "room_release" : seatRow.row.claimable ? "room_claim" : "room_taken"
            interactable: seatRow.row.claimable
            onClicked: room.OnCharacterClaimPressed(seatRow.row.seat)
        }
    }
}
