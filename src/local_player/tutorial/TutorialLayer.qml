import QtQuick
import Crovask.LocalPlayer

// The lesson's note over the game: what to look at, what to press, and the ways on, back and past a section.
TutorialLayerBase {
    id: layer

    clickSoundGroup: "click"

    readonly property bool pointing: target.width > 0 && target.height > 0
    noteSize: Qt.size(note.width, note.height)
    // A button takes the hover from the note under it.
    noteHovered: noteHover.hovered || continueButton.hovered || backButton.hovered || skipButton.hovered

    anchors.fill: parent

    // While a note waits to be read, nothing else can be pressed.
    ModalScope {
        id: reading

        anchors.fill: parent
        active: layer.shown
        modal: layer.waitsForContinue || layer.playing
        // Drawn above every dialog, so a dialog that opens while a note is read waits for it.
        rank: 2
        defaultSelected: continueButton
        submitsDefault: layer.waitsForContinue

        Scrim { opacity: 0.25; visible: layer.waitsForContinue }

    Item {
        id: ring

        visible: layer.shown && layer.pointing
        x: layer.target.x - 10
        y: layer.target.y - 10
        width: layer.target.width + 20
        height: layer.target.height + 20

        Rectangle {
            anchors.fill: parent
            radius: Math.min(width, height) / 2
            color: "transparent"
            border { color: Theme.goldBright; width: 4 }

            SequentialAnimation on opacity {
                running: ring.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.35; duration: 600 }
                NumberAnimation { from: 0.35; to: 1; duration: 600 }
            }
        }
    }

    // The arrow points from the note to what the note is about; the layer chooses its side, or none.
    Glyph {
        objectName: "tutorialArrow"
        // Where no side of the ring has room for it, the ring alone shows what is meant.
        visible: ring.visible && layer.arrowSign !== ""
        x: layer.arrowPlace.x
        y: layer.arrowPlace.y
        width: 40
        height: 40
        sign: layer.arrowSign
        color: Theme.goldBright
    }

    Panel {
        id: note

        objectName: "tutorialNote"
        // However narrow it must grow to keep the board in sight, its buttons still fit side by side.
        readonly property real buttonsWidth: ways.implicitWidth + (continueButton.visible ? continueButton.implicitWidth + Theme.gapSmall : 0)

        visible: layer.shown
        width: Math.min(Math.max(layer.noteWidth, buttonsWidth + 2 * Theme.gap), layer.width - 2 * Theme.screenMargin)
        height: column.height + 2 * Theme.gap
        x: layer.notePlace.x
        y: layer.notePlace.y

        // A note under the pointer stays put, so that a press meant for its buttons lands on them.
        HoverHandler { id: noteHover }

        Column {
            id: column

            x: Theme.gap
            y: Theme.gap
            width: parent.width - 2 * Theme.gap
            spacing: Theme.gapSmall

            Row {
                width: parent.width
                spacing: Theme.gapSmall

                Heading {
                    width: parent.width - progress.width - Theme.gapSmall
                    text: layer.heading
                    size: Theme.fontLarge
                    horizontalAlignment: Text.AlignLeft
                }

                Label {
                    id: progress
                    text: layer.progress
                    size: Theme.fontSmall
                    color: Theme.textMuted
                }
            }

            Label {
                objectName: "tutorialMessage"
                width: parent.width
                text: layer.message
                size: Theme.fontLarge
            }

            Label {
                objectName: "tutorialNudge"
                width: parent.width
                // Only once the step waits: until then the note may yet ask the player to go on.
                visible: !layer.waitsForContinue && !layer.playing
                key: nudge.running ? "tutorial_not_that" : "tutorial_do_it"
                size: Theme.fontSmall
                color: nudge.running ? Theme.bloodBright : Theme.gold
                font.italic: true
            }

            Item {
                // A note that waits for an action, and offers no way on or out, ends with its text.
                visible: layer.waitsForContinue || layer.canStepBack || layer.canSkip
                width: parent.width
                height: continueButton.height

                Row {
                    id: ways

                    spacing: Theme.gapSmall

                    Button { id: backButton; objectName: "tutorialBack"; key: "tutorial_back"; visible: layer.canStepBack; onClicked: layer.Back() }
                    Button { id: skipButton; objectName: "tutorialSkip"; key: "tutorial_skip"; visible: layer.canSkip; onClicked: layer.Skip() }
                }

                Button {
                    id: continueButton

                    objectName: "tutorialContinue"
                    anchors.right: parent.right
                    key: "tutorial_continue"
                    primary: true
                    visible: layer.waitsForContinue
                    onClicked: layer.Continue()
                    // Between two notes this is hidden and the selection falls on Back or Skip, where Enter would
                    // take the reader out of the section rather than on to the next note.
                    onVisibleChanged: if (visible) Select()
                }
            }
        }

        // A press that the step does not want makes the note say so, in red, for a moment.
        SequentialAnimation {
            id: nudge

            PauseAnimation { duration: 2500 }
        }

        Connections {
            target: layer
            function onRefusalsChanged() { nudge.restart() }
        }
    }
    }
}
