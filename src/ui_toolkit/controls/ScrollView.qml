import QtQuick
import Crovask.UiToolkit

// Scrolls what it holds by wheel, drag, bar and pad, and keeps the selected control in view. Give the content
// `availableWidth` (or, when `horizontal`, `availableHeight`), which leaves room for the bar and for focus rings.
ZelvoScrollRect {
    id: view

    default property alias content: holder.data
    readonly property real availableWidth: width - 2 * padding - (horizontal ? 0 : bar.thickness)
    readonly property real availableHeight: height - 2 * padding - (horizontal ? bar.thickness : 0)

    flickable: flick

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: view.horizontal ? holder.childrenRect.width + 2 * view.padding : width
        contentHeight: view.horizontal ? height : holder.childrenRect.height + 2 * view.padding
        flickableDirection: view.horizontal ? Flickable.HorizontalFlick : Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: bar.share < 1

        MouseArea {
            width: flick.contentWidth
            height: flick.contentHeight
            acceptedButtons: Qt.NoButton
            onWheel: wheel => view.Wheel(wheel.angleDelta)
        }

        Item { id: holder; x: view.padding; y: view.padding; width: view.availableWidth; height: view.availableHeight }
    }

    // Laid out upright, and turned on its side for a horizontal view.
    MouseArea {
        id: bar

        readonly property real thickness: 16
        readonly property real share: view.horizontal ? flick.visibleArea.widthRatio : flick.visibleArea.heightRatio
        readonly property real start: view.horizontal ? flick.visibleArea.xPosition : flick.visibleArea.yPosition
        property real grip

        function follow(y: real) { view.ScrollToShare((y - grip) / (height - thumb.height)) }

        x: view.horizontal ? 0 : view.width - thickness
        y: view.horizontal ? view.height : 0
        width: thickness
        height: view.horizontal ? view.width : view.height
        transformOrigin: Item.TopLeft
        rotation: view.horizontal ? -90 : 0
        visible: share < 1
        hoverEnabled: true
        preventStealing: true
        onPressed: mouse => {
            grip = thumb.contains(Qt.point(0, mouse.y - thumb.y)) ? mouse.y - thumb.y : thumb.height / 2
            follow(mouse.y)
        }
        onPositionChanged: mouse => { if (pressed) follow(mouse.y) }

        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 2; height: parent.height; color: Theme.line }

        Rectangle {
            id: thumb
            anchors.horizontalCenter: parent.horizontalCenter
            y: bar.share < 1 ? (bar.height - height) * bar.start / (1 - bar.share) : 0
            width: 8
            height: Math.max(36, bar.height * bar.share)
            radius: width / 2
            color: bar.containsMouse || bar.pressed ? Theme.goldBright : Theme.gold
        }
    }
}
