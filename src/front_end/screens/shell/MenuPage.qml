import QtQuick
import Crovask.FrontEnd

// What the screens behind the title share: a heading, a way back, and a space of 1440 by 700 between the two.
ModalScope {
    id: page

    default property alias content: body.data
    property alias titleKey: heading.key
    property alias backKey: backButton.key
    // The buttons on the right of the foot.
    property alias actions: actionRow.data

    signal back()

    anchors.fill: parent

    data: [
        Scrim { opacity: 0.6 },

        Item {
            anchors.centerIn: parent
            width: 1440
            height: 900

            Heading { id: heading; y: 16; width: parent.width; size: Theme.fontTitle }
            Flourish { y: 74; width: 560; anchors.horizontalCenter: parent.horizontalCenter }
            Item { id: body; y: 102; width: parent.width; height: 700 }
            Button { id: backButton; y: 824; key: "menu_back"; sound: "cancel"; onClicked: page.back() }
            Row { id: actionRow; y: backButton.y; anchors.right: parent.right; spacing: Theme.gapLarge }
        },

        DialogShortcut { action: "UICancel"; onTriggered: backButton.Click() }
    ]
}
