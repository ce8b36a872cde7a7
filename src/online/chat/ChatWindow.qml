import QtQuick
import Crovask.FrontEnd

// The room's chat, drawn over the right of the screen. Everything in it that players wrote is plain text.
ChatWindowBase {
    id: chat

    anchors.fill: parent
    active: available

    /// What the window covers of the screen's right side while it is shown.
    readonly property Item panel: frame

    ModalScope {
        id: scope

        anchors.fill: parent
        active: chat.shown
        defaultSelected: field
        // Drawn over the game and its pause, which wait for it to close if they open while it is shown; the guides
        // are drawn over it, and come before it.
        rank: 2

        Scrim { opacity: 0.35 }
        MouseArea { anchors.fill: parent; onClicked: chat.Hide() }

        OrnateFrame {
            id: frame
            objectName: "chatFrame"

            anchors { right: parent.right; top: parent.top; bottom: parent.bottom; margins: Theme.screenMargin }
            width: Math.min(640, parent.width * 0.5)
            titleKey: "chat_title"

            EmblemButton {
                id: close
                objectName: "chatClose"
                anchors { right: parent.right; top: parent.top; margins: Theme.gap }
                diameter: 44
                sign: "close"
                sound: "cancel"
                onClicked: chat.Hide()
            }

            Flow {
                id: players

                x: frame.inset
                y: frame.contentTop
                width: frame.width - 2 * frame.inset
                spacing: Theme.gapSmall

                Repeater {
                    model: chat.players

                    Row {
                        required property var modelData

                        spacing: Theme.gapTiny
                        height: 32

                        Medallion {
                            width: 30
                            anchors.verticalCenter: parent.verticalCenter
                            seat: Math.max(-1, modelData.seat)
                            emblem: modelData.seat === -2 ? "eye-target" : modelData.seat === -1 ? "person" : Theme.seatEmblem(modelData.seat)
                        }
                        Label {
                            id: playerName
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(playerNameWidth.advanceWidth + 2, players.width - 40)
                            text: modelData.name

                            TextMetrics { id: playerNameWidth; font: playerName.font; text: playerName.text }
                            size: Theme.fontSmall
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            Rectangle {
                id: sheet

                anchors {
                    left: parent.left; right: parent.right; top: players.bottom; bottom: entry.top
                    leftMargin: frame.inset; rightMargin: frame.inset; topMargin: Theme.gap; bottomMargin: Theme.gap
                }
                radius: Theme.radiusSmall
                color: Theme.well
                border { color: Theme.line; width: Theme.stroke }

                ListView {
                    id: history

                    anchors { fill: parent; margins: Theme.gapSmall }
                    clip: true
                    spacing: Theme.gapTiny
                    model: chat.lines
                    onCountChanged: positionViewAtEnd()
                    Component.onCompleted: positionViewAtEnd()

                    delegate: Item {
                        id: line

                        required property var modelData

                        // The view may go before its lines as a scene unloads: the lines measure by themselves.
                        width: ListView.view ? ListView.view.width : 0
                        height: Math.max(speaker.height, said.height)

                        // Who spoke, in his own colour, and beside it what he said: both as typed.
                        Text {
                            id: speaker
                            visible: !modelData.notice
                            width: visible ? Math.min(nameWidth.advanceWidth + 2, line.width * 0.4) : 0
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font { family: Theme.serif; pixelSize: Theme.fontSmall; bold: true }
                            color: modelData.byMorvane ? Theme.bloodBright : Theme.goldBright
                            text: modelData.name + (modelData.bySpectator ? spectatorSuffix.text : "") + ":"

                            TextMetrics { id: nameWidth; font: speaker.font; text: speaker.text }
                        }
                        Text {
                            id: said
                            x: speaker.visible ? speaker.width + Theme.gapSmall : 0
                            width: line.width - x
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font { family: Theme.serif; pixelSize: Theme.fontSmall; italic: modelData.notice }
                            color: modelData.notice ? Theme.danger : Theme.text
                            text: modelData.text
                        }
                    }
                }
            }

            Label { id: spectatorSuffix; visible: false; key: "name_suffix_spectator" }

            Row {
                id: entry

                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: frame.inset }
                spacing: Theme.gap

                TextField {
                    id: field
                    objectName: "chatInput"
                    width: entry.width - send.width - entry.spacing
                    characterLimit: 200
                    placeholderKey: "chat_placeholder"
                    onSubmitted: typed => { chat.SendChat(typed); text = "" }
                }
                Button {
                    id: send
                    objectName: "chatSend"
                    key: "chat_send"
                    primary: true
                    onClicked: { chat.SendChat(field.text); field.text = "" }
                }
            }
        }

        DialogShortcut { action: "UICancel"; onTriggered: chat.Hide() }
    }
}
