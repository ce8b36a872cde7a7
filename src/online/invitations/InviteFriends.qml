import QtQuick
import Crovask.FrontEnd

// Friends to invite to the room: tick them, then send.
InviteFriendsBase {
    id: invite

    anchors.fill: parent

    ModalScope {
        anchors.fill: parent
        active: invite.shown
        defaultSelected: search

        Scrim {}

        OrnateFrame {
            id: frame

            anchors.centerIn: parent
            width: 820
            height: 760
            titleKey: "invite_title"

            TextField {
                id: search
                objectName: "inviteSearch"
                x: frame.inset
                y: frame.contentTop
                width: frame.width - 2 * frame.inset
                placeholderKey: "invite_search"
                characterLimit: 40
                onEdited: typed => invite.SetSearchTarget(typed)
            }

            Label {
                anchors.centerIn: parent
                visible: invite.noneFound && !invite.loading
                key: "invite_none"
                color: Theme.textMuted
            }

            Medallion {
                anchors.centerIn: parent
                visible: invite.loading
                width: 80
                emblem: "compass"
                tint: Theme.seaDeep
                RotationAnimation on rotation { running: invite.loading; from: 0; to: 360; duration: 2400; loops: Animation.Infinite }
            }

            ScrollView {
                id: list
                anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: actions.top; margins: frame.inset; topMargin: Theme.gap }
                visible: !invite.noneFound

                Column {
                    spacing: Theme.gapSmall

                    Repeater {
                        model: invite.rows

                        ZelvoButton {
                            id: friendRow

                            required property var modelData
                            required property int index
                            readonly property bool lit: usable && (hovered || focusShown)

                            objectName: `friend${index}`
                            width: list.availableWidth
                            height: 68
                            onClicked: invite.OnFriendCellSelection(index)

                            Panel { anchors.fill: parent; color: friendRow.lit ? Theme.raised : Theme.panelLight; blocksPointer: false }

                            Image {
                                id: picture
                                x: Theme.gap
                                anchors.verticalCenter: parent.verticalCenter
                                width: 48
                                height: 48
                                visible: friendRow.modelData.picture !== ""
                                source: friendRow.modelData.picture
                                fillMode: Image.PreserveAspectCrop
                                opacity: friendRow.modelData.online ? 1 : 0.5
                            }
                            Medallion {
                                anchors.centerIn: picture
                                width: 48
                                visible: !picture.visible
                                emblem: "person"
                                tint: friendRow.modelData.online ? Theme.seaDeep : Theme.raised
                            }

                            Label {
                                anchors { left: picture.right; leftMargin: Theme.gap; right: state.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                                text: friendRow.modelData.name
                                wrapMode: Text.NoWrap
                                elide: Text.ElideRight
                                color: friendRow.modelData.online ? Theme.good : Theme.textMuted
                            }

                            Label {
                                id: state
                                anchors { right: tick.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                                key: friendRow.modelData.online ? "invite_online" : "invite_offline"
                                size: Theme.fontSmall
                                color: Theme.textMuted
                            }

                            Medallion {
                                id: tick
                                anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                                width: 36
                                emblem: friendRow.modelData.ticked ? "check-mark" : "circle"
                                tint: friendRow.modelData.ticked ? Theme.blood : Theme.raised
                            }

                            FocusRing {}
                        }
                    }
                }
            }

            Row {
                id: actions
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: frame.inset }
                spacing: Theme.gapLarge

                Button { objectName: "inviteBack"; key: "menu_back"; sound: "cancel"; onClicked: invite.OnBackPressed() }
                Button { objectName: "inviteSend"; key: "invite_send"; primary: true; interactable: invite.canInvite; onClicked: invite.OnInvitePressed() }
            }
        }

        DialogShortcut { action: "UICancel"; onTriggered: invite.OnBackPressed() }
    }
}
