import QtQuick
import Crovask.UiToolkit

// The ground and caption that toggles, sliders and selectors share, so that a column of them lines up.
Rectangle {
    id: row

    property Selectable control: parent as Selectable
    property alias text: caption.text
    property alias key: caption.key
    // Kept free on the right for the control itself.
    property real reserved

    anchors.fill: parent
    radius: Theme.radiusSmall
    color: Qt.alpha(Theme.gold, caption.text && control.usable && (control.hovered || control.focusShown) ? 0.1 : 0)

    Behavior on color { ColorAnimation { duration: Theme.quick } }

    FittedLabel {
        id: caption
        anchors { fill: parent; leftMargin: Theme.gap; rightMargin: row.reserved + Theme.gap }
        horizontalAlignment: Text.AlignLeft
    }

    FocusRing { control: row.control; anchors.margins: 3 }
}
