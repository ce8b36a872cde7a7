import QtQuick
import Crovask.UiToolkit

// The panel of a dialog or a menu: a double rule, scrolled corners and an optional title. Keep what it holds `inset`
// from the sides and bottom, and below `contentTop`.
Panel {
    id: frame

    property alias title: heading.text
    property alias titleKey: heading.key
    readonly property real inset: Theme.gapHuge
    readonly property real contentTop: heading.text ? rule.y + rule.height + Theme.gap : inset

    radius: Theme.radiusSmall

    Halo { radius: frame.radius; spread: 26; drop: 8; visible: frame.shadowed }

    Repeater {
        model: 4

        // One corner and the rule that runs from it to the next.
        Item {
            required property int index

            anchors.centerIn: parent
            width: (index % 2 ? frame.height : frame.width) - 16
            height: (index % 2 ? frame.width : frame.height) - 16
            rotation: 90 * index

            VectorImage { width: 56; height: 56; source: "corner.svg" }
            Rectangle { x: 35; y: 0.4; width: parent.width - 70; height: 1; color: Qt.alpha(Theme.gold, 0.55) }
        }
    }

    Heading {
        id: heading
        x: 64
        y: 26
        width: parent.width - 2 * x
        color: frame.paper ? Theme.blood : Theme.gold
    }

    Flourish {
        id: rule
        anchors { horizontalCenter: parent.horizontalCenter; top: heading.bottom; topMargin: Theme.gapTiny }
        width: Math.min(420, parent.width - 160)
        visible: heading.text !== ""
    }
}
