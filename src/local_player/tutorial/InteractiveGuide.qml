import QtQuick
import Crovask.LocalPlayer

// A note of the guide, over the board until it has been read.
InteractiveGuideBase {
    id: guide

    clickSoundGroup: "click"

    anchors.fill: parent

    ModalScope {
        anchors.fill: parent
        active: guide.shown
        // Above every dialog, as it is drawn: one that opens meanwhile waits for the note to be read.
        rank: 2
        defaultSelected: goOn
        submitsDefault: true

        Scrim { opacity: 0.35 }

        Panel {
            objectName: "guideNote"
            width: Math.min(640, parent.width - 2 * Theme.screenMargin)
            height: column.height + 2 * Theme.gap
            anchors.centerIn: parent

            Column {
                id: column

                x: Theme.gap
                y: Theme.gap
                width: parent.width - 2 * Theme.gap
                spacing: Theme.gap

                Heading { width: parent.width; text: guide.title; size: Theme.fontHeading }
                Label { objectName: "guideText"; width: parent.width; text: guide.text; size: Theme.fontLarge }

                Item {
                    width: parent.width
                    height: goOn.height

                    Label { anchors.verticalCenter: parent.verticalCenter; text: guide.progress; size: Theme.fontSmall; color: Theme.textMuted }
                    Button { id: goOn; objectName: "guideContinue"; anchors.right: parent.right; key: "tutorial_continue"; primary: true; onClicked: guide.Continue() }
                }
            }
        }
    }
}
