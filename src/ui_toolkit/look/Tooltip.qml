import QtQuick
import Crovask.UiToolkit

// A note that appears in front of everything once the pointer, the focus or a finger has rested on a control.
Item {
    id: tip

    property Selectable control: parent as Selectable
    property string title
    property string text
    property alias key: localiser.key
    // Not for a focus that only came back when a dialog closed: nobody asked, and the note would stay until he moves.
    property bool wanted: control !== null && (control.hovered || control.focusSteered || control.pressed)
    property real patience: 1
    // A press puts the note away, or it would stand over the dialog that opens.
    property bool dismissed
    readonly property bool due: wanted && !dismissed && visible && text !== ""

    function stage(): Item {
        let item = tip
        while (item.parent !== tip.Window.contentItem)
            item = item.parent
        return item
    }

    anchors.fill: parent
    onDueChanged: patience = 1
    onWantedChanged: if (!wanted) dismissed = false

    Connections {
        target: tip.control
        function onClicked() { tip.dismissed = tip.wanted }
    }

    // Unlike a Timer, this runs on the stage's clock.
    NumberAnimation on patience { from: 1; to: 0; duration: Theme.slow; running: tip.due }

    TextLocaliser { id: localiser }

    Loader {
        active: tip.due && tip.patience === 0
        sourceComponent: Panel {
            id: note

            readonly property rect subject: tip.mapToItem(parent, 0, 0, tip.width, tip.height)
            readonly property real above: subject.y - height - 12

            x: Math.max(8, Math.min(subject.x + (subject.width - width) / 2, parent.width - width - 8))
            y: above >= 8 ? above : subject.y + subject.height + 12
            z: 900
            width: lines.width + 28
            height: lines.height + 18
            radius: Theme.radiusSmall
            paper: true
            blocksPointer: false

            Column {
                id: lines
                anchors.centerIn: parent

                Label { visible: text !== ""; text: tip.title; color: Theme.blood; font.bold: true; size: Theme.fontSmall + 2 }
                Label { width: Math.min(implicitWidth, 360); text: tip.text; color: Theme.ink; size: Theme.fontSmall }
            }

            NumberAnimation on opacity { from: 0; to: 1; duration: Theme.quick }
        }
        onLoaded: item.parent = tip.stage()
    }
}
