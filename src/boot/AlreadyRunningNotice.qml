import QtQuick
import QtQuick.Window
import Crovask.UiToolkit

// What a second copy of the game shows before it ends: the copy that runs already holds the data folder. Plain
// QtQuick in the Theme's look, since no stage stands behind it.
Window {
    id: notice

    required property string folder
    /// Design units to pixels, from the size of the screen that the window opens on.
    required property real scale
    signal dismissed()


    title: "Crovask"
    color: Theme.panel
    flags: Qt.Dialog
    width: Math.round(720 * scale)
    height: Math.round(content.implicitHeight + 2 * Theme.gapHuge * scale)

    // The window's content item takes the window's size only once the window is shown.
    Item {
        id: sheet
        width: notice.width
        height: notice.height
    }

    Rectangle {
        anchors { fill: sheet; margins: Theme.gapSmall * notice.scale }
        radius: Theme.radius * notice.scale
        color: "transparent"
        border { color: Theme.gold; width: Theme.stroke * notice.scale }

        Rectangle {
            anchors { fill: parent; margins: Theme.gapTiny * notice.scale }
            radius: Theme.radiusSmall * notice.scale
            color: "transparent"
            border { color: Theme.line; width: 1 }
        }
    }

    Column {
        id: content
        objectName: "content"
        anchors { left: sheet.left; right: sheet.right; top: sheet.top; margins: Theme.gapHuge * notice.scale }
        spacing: Theme.gap * notice.scale

        Text {
            objectName: "heading"
            width: parent.width
            text: "Crovask is already running on this data folder."
            wrapMode: Text.Wrap
            color: Theme.gold
            font { family: Theme.serif; pixelSize: Theme.fontLarge * notice.scale; bold: true }
        }

        Text {
            objectName: "advice"
            width: parent.width
            text: "Carry on in the window that is open, or close it first. Two copies on one folder would write over each other's saves."
            wrapMode: Text.Wrap
            color: Theme.text
            font { family: Theme.serif; pixelSize: Theme.fontBody * notice.scale }
        }

        Text {
            objectName: "folder"
            width: parent.width
            text: notice.folder
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: Theme.textMuted
            font { family: Theme.sans; pixelSize: Theme.fontSmall * notice.scale }
        }

        Item { width: 1; height: Theme.gapSmall * notice.scale }

        Rectangle {
            id: button
            objectName: "close"
            readonly property bool lit: pointer.containsMouse
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(160 * notice.scale, label.implicitWidth + 64 * notice.scale)
            height: Theme.controlHeight * notice.scale
            radius: Theme.radiusSmall * notice.scale
            border { color: lit ? Theme.goldBright : Theme.gold; width: Theme.stroke * notice.scale }
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(button.lit ? Qt.lighter(Theme.blood, 1.28) : Theme.blood, 1.12) }
                GradientStop { position: 1; color: Qt.darker(button.lit ? Qt.lighter(Theme.blood, 1.28) : Theme.blood, 1.6) }
            }

            Rectangle {
                anchors { fill: parent; margins: 4 * notice.scale }
                radius: 3 * notice.scale
                color: "transparent"
                border { color: Theme.line; width: 1 }
            }

            Text {
                id: label
                anchors.centerIn: parent
                text: "Close"
                color: button.lit ? Theme.paperLight : Theme.text
                font { family: Theme.serif; pixelSize: (Theme.fontLarge - 2) * notice.scale }
            }

            MouseArea {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: notice.dismissed()
            }
        }
    }
}
