import QtQuick
import Crovask.GameScreen

DraggableCardBase {
    id: root

    readonly property bool lit: hovered || focusShown
    readonly property bool glides: visible && !dragging
    readonly property point middle: viewing ? Qt.point(parent.width / 2, parent.height / 2) : destination

    x: middle.x - width / 2
    y: middle.y - height / 2
    z: viewing || dragging ? 200 : lit ? 100 : 10 + drawingOrder
    width: 140
    height: width * 1.4
    // The dialog's blocker takes the press that closes the view.
    enabled: !viewing
    active: false
    onDraggingChanged: Sounds.PlayAudio("card_flip")

    Behavior on x { enabled: root.glides; NumberAnimation { duration: Theme.brisk; easing.type: Easing.OutCubic } }
    Behavior on y { enabled: root.glides; NumberAnimation { duration: Theme.brisk; easing.type: Easing.OutCubic } }

    CardView {
        id: face
        anchors.centerIn: parent
        width: root.viewing ? 360 : root.dragging || root.lit ? root.width * 1.1 : root.width
        rotation: root.dragging ? 3 : 0
        card: root.card
        visualState: root.viewing ? CardTemplate.Open : CardTemplate.Front

        Behavior on width { NumberAnimation { duration: Theme.quick } }
        Behavior on rotation { NumberAnimation { duration: Theme.quick } }

        Halo { spread: root.dragging ? 20 : 6; drop: root.dragging ? 10 : 2 }
        FocusRing { control: root }
    }

    DialogShortcut { action: "Inspect"; active: root.selected; onTriggered: root.OpenViewSelf() }
}
