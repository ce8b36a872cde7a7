import QtQuick
import Crovask.FrontEnd

// Over the game-mode screen while the server is sought, and when it could not be reached.
Item {
    id: panel

    required property ConnectToLobbyAndTransition connector

    anchors.fill: parent

    ModalScope {
        anchors.fill: parent
        active: panel.connector !== null && panel.connector.connecting
        defaultSelected: stop

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 760
            height: contentTop + waiting.height + inset
            titleKey: "mode_online_title"

            Column {
                id: waiting

                x: 56
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gapLarge

                Medallion {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96
                    emblem: "compass"
                    tint: Theme.seaDeep
                    RotationAnimation on rotation { from: 0; to: 360; duration: 2400; loops: Animation.Infinite }
                }
                Label {
                    objectName: "connectingText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: panel.connector ? panel.connector.waitingText : ""
                }
                Button {
                    id: stop
                    objectName: "stopConnecting"
                    anchors.horizontalCenter: parent.horizontalCenter
                    key: "online_connecting_cancel"
                    sound: "cancel"
                    onClicked: panel.connector.Cancel()
                }
            }
        }

        DialogShortcut { action: "UICancel"; onTriggered: stop.Click() }
    }

    ModalScope {
        anchors.fill: parent
        active: panel.connector !== null && panel.connector.failure !== ""
        defaultSelected: ok

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 900
            height: contentTop + failed.height + inset
            titleKey: "online_failed_title"

            Column {
                id: failed

                x: 56
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gapLarge

                Label {
                    objectName: "onlineFailure"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: panel.connector ? panel.connector.failure : ""
                }
                Button {
                    id: ok
                    objectName: "dismissFailure"
                    anchors.horizontalCenter: parent.horizontalCenter
                    key: "ui_input_confirm"
                    primary: true
                    onClicked: panel.connector.DismissFailure()
                }
            }
        }

        DialogShortcut { action: "UICancel"; onTriggered: ok.Click() }
    }

}
