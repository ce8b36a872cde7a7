import QtQuick
import Crovask.FrontEnd

// A friend's invitation to his room, over the title and game-mode screens, until it is taken up or put off.
GameInviteNoticeBase {
    id: notice

    anchors.fill: parent
    z: 9

    ModalScope {
        anchors.fill: parent
        active: notice.shown
        defaultSelected: join

        Scrim {}

        OrnateFrame {
            id: card

            anchors.centerIn: parent
            width: 760
            height: card.inset * 2 + seal.height + Theme.gapLarge + words.implicitHeight + Theme.gapLarge + Theme.controlHeight

            Medallion {
                id: seal
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: card.inset }
                width: 96
                emblem: "envelope"
                tint: Theme.blood
            }

            Column {
                id: words

                anchors { left: parent.left; right: parent.right; top: seal.bottom; margins: card.inset; topMargin: Theme.gapLarge }
                spacing: Theme.gapSmall

                Heading {
                    objectName: "inviteLine"
                    width: parent.width
                    text: notice.line
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Label {
                    width: parent.width
                    text: notice.roomLine
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textMuted
                }
            }

            Row {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: card.inset }
                spacing: Theme.gapLarge

                Button { objectName: "inviteNotNow"; key: "invite_not_now"; sound: "cancel"; onClicked: notice.OnNotNowPressed() }
                Button { id: join; objectName: "inviteJoin"; key: "invite_join"; primary: true; onClicked: notice.OnJoinPressed() }
            }
        }

        DialogShortcut { action: "UICancel"; onTriggered: notice.OnNotNowPressed() }
    }
}
