import QtQuick
import Crovask.FrontEnd

// The developer's window onto the online account, and the button that opens it.
LiveOpsDebugWindowBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    EmblemButton {
        id: openButton
        objectName: "liveOpsDebugButton"
        anchors { right: parent.right; rightMargin: 42; bottom: parent.bottom; bottomMargin: 42 }
        diameter: 34
        opacity: 0.6
        emblem: "monkey-wrench"
        navigation: Selectable.None
        visible: root.featureEnabled && !frame.visible
        onClicked: root.Toggle()
    }

    DialogFrame {
        id: frame
        owner: root
        titleKey: "liveops_debug_title"
        contentWidth: 1100
        contentHeight: 600
        cancellable: true
        onCancelled: root.Toggle()

        Column {
            id: ids
            width: parent.width
            spacing: Theme.gapSmall

            Repeater {
                model: [root.firstPartyId, root.storedGuid, root.storedCredential, root.liveOpsId]

                Label { required property string modelData; width: ids.width; text: modelData; size: Theme.fontSmall }
            }
        }

        ListView {
            id: lines
            anchors { left: parent.left; right: parent.right; top: ids.bottom; topMargin: Theme.gap; bottom: buttons.top; bottomMargin: Theme.gap }
            clip: true
            spacing: 4
            model: root.rows
            delegate: Row {
                required property var modelData
                spacing: Theme.gapSmall

                Rectangle { width: 8; height: line.height; color: modelData.color }
                Label { id: line; width: lines.width - 24; text: modelData.text; size: Theme.fontSmall }
            }

            Connections { target: root; function onScrollToTop() { lines.positionViewAtBeginning() } }
        }

        Row {
            id: buttons
            anchors.bottom: parent.bottom
            spacing: Theme.gap

            Button { objectName: "liveOpsClearGuid"; key: "liveops_debug_clear_guid"; onClicked: root.ClearSavedGUID() }
            Button { key: "dialog_close"; onClicked: root.Toggle() }
        }
    }
}
