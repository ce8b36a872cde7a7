import QtQuick
import Crovask.FrontEnd

// A question or a small form over a menu page: its column of controls in a frame of its own, while it is active.
ModalScope {
    id: overlay

    required property string titleKey
    // Taller lists scroll no further than this.
    property real maxHeight: Number.POSITIVE_INFINITY
    property real spacing: Theme.gapLarge
    default property alias content: column.data

    anchors.fill: parent

    Scrim {}

    OrnateFrame {
        anchors.centerIn: parent
        width: 760
        height: Math.min(overlay.maxHeight, contentTop + column.height + inset)
        titleKey: overlay.titleKey

        Column {
            id: column

            x: 64
            y: parent.contentTop
            width: parent.width - 2 * x
            spacing: overlay.spacing
        }
    }
}
