import QtQuick
import Crovask.GameScreen

// A silhouette in a locket. A figure that has no portrait is shown by the emblem of its name.
CharacterAnimationController {
    id: locket

    property int seat: -1
    // 1 looks to the right, -1 to the left.
    property int facing: 1
    readonly property bool portrayed: ["top-hat", "stethoscope", "spectacles", "quill-ink", "evil-bat", "female-vampire",
        "bestial-fangs", "vampire-cape"].includes(figure)
    readonly property color tint: Theme.seatColor(seat)

    implicitWidth: 230
    height: width
    characterAnimator: animator
    hitSoundGroups: ["combat_hit", "combat_hit", "defeat"]
    tauntSoundGroups: isHunter ? [] : ["taunt", "taunt", ""]

    StateAnimator {
        id: animator

        AnimatorState {
            name: "Taunt"
            duration: 0.55
            Cue { at: 0; onReached: locket.PlayTauntAudio() }
            Track { target: body; property: "lunge"; keys: [[0, 0], [0.16, -0.06], [0.3, 0.16], [0.55, 0]] }
            Track { target: flash; property: "opacity"; to: 0 }
        }

        AnimatorState {
            name: "Damage"
            duration: 0.4
            Cue { at: 0; onReached: locket.PlayHitAudio() }
            Track { target: body; property: "lunge"; keys: [[0, 0], [0.05, -0.16], [0.14, 0.04], [0.22, -0.06], [0.4, 0]] }
            Track { target: flash; property: "opacity"; from: 0.85; to: 0 }
        }
    }

    Item {
        id: body

        // Towards the opponent, as a share of the width.
        property real lunge

        x: locket.facing * lunge * width
        width: parent.width
        height: width
        rotation: locket.facing * (lunge * 45 + locket.damagedWeight * 9)
        transform: Scale { origin.x: body.width / 2; xScale: locket.facing }

        Halo { radius: body.width / 2; spread: body.width * 0.09; color: locket.selected ? Qt.alpha(Theme.highlight, 0.55) : Qt.alpha(locket.tint, 0.2) }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.tint(locket.tint, Qt.alpha(Theme.paperLight, locket.isHunter ? 0.72 : 0.4)) }
                GradientStop { position: 1; color: Qt.lighter(locket.tint, 1.15) }
            }
        }

        VectorImage { anchors.fill: parent; source: locket.portrayed ? `portraits/${locket.figure}.svg` : "" }
        Emblem { anchors { fill: parent; margins: parent.width * 0.18 } name: locket.portrayed ? "" : locket.figure; color: Theme.panel }

        Rectangle { anchors.fill: parent; radius: width / 2; color: Theme.night; opacity: locket.damage === 1 ? 0.6 : locket.damagedWeight * 0.25 }

        FigureMarks { anchors.fill: parent; damage: locket.damage; bitten: locket.bitten }

        // A trance spreads in rings from the eye.
        Repeater {
            model: 4

            Rectangle {
                required property int index

                x: body.width * 0.58 - width / 2
                y: body.height * 0.42 - height / 2
                width: body.width * (0.14 + 0.18 * index)
                height: width
                radius: width / 2
                color: "transparent"
                border { color: Theme.moonlight; width: body.width * 0.022 }
                opacity: locket.mesmerized ? 0.95 - 0.15 * index : 0
                visible: opacity > 0

                Behavior on opacity { NumberAnimation { duration: Theme.brisk * (1 + index) } }
            }
        }

        Rectangle { id: flash; anchors.fill: parent; radius: width / 2; color: Theme.bloodBright; opacity: 0 }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border { color: locket.selected ? Theme.highlight : Theme.gold; width: body.width * 0.03 }

            Rectangle {
                anchors { fill: parent; margins: body.width * 0.024 }
                radius: width / 2
                color: "transparent"
                border { color: Theme.ink; width: body.width * 0.009 }
            }
        }
    }
}
