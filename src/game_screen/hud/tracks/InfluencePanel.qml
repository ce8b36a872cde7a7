import QtQuick
import Crovask.GameScreen

InfluenceTrackerUI {
    id: tracker

    width: 380
    height: 80
    influenceMovementAnimator: slide
    marker: mark
    influenceParticles: Sparks { color: Theme.danger }

    StateAnimator {
        id: slide
        AnimatorState { name: "Show"; duration: 0.25; Track { target: plate; property: "y"; to: 0; easing: Easing.OutCubic } }
        AnimatorState { name: "Hide"; duration: 0.25; Track { target: plate; property: "y"; to: -120; easing: Easing.InCubic } }
    }

    Panel {
        id: plate
        width: parent.width
        height: parent.height
        visible: y > -120
        edge: tracker.ominous ? Theme.danger : Qt.alpha(Theme.gold, 0.85)

        Halo { visible: tracker.ominous; color: Qt.alpha(Theme.bloodBright, 0.25); spread: 12 }

        Label { id: heading; x: Theme.gap; y: 8; key: "hud_influence"; color: Theme.gold }

        GlowLabel {
            objectName: "influenceCount"
            anchors { right: parent.right; rightMargin: Theme.gap; baseline: heading.baseline }
            text: `${Math.round(tracker.value)} / ${tracker.maximum}`
            color: tracker.ominous ? Theme.danger : Theme.text
            glowColor: tracker.ominous ? Theme.blood : "transparent"
        }

        Item { id: mark; x: points.x + points.width * (tracker.value - 0.5) / tracker.maximum; y: points.y + 13; z: 1 }

        Row {
            id: points
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.gap; bottomMargin: 13 }
            spacing: 3

            Repeater {
                model: tracker.maximum

                Rectangle {
                    id: point

                    required property int index

                    width: (points.width + points.spacing) / tracker.maximum - points.spacing
                    height: 26
                    radius: 4
                    color: Theme.well
                    border { color: Theme.line; width: 1 }

                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        opacity: Math.max(0, Math.min(1, tracker.value - point.index))
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.danger }
                            GradientStop { position: 0.35; color: Theme.bloodBright }
                            GradientStop { position: 1; color: Theme.blood }
                        }
                    }

                    Emblem {
                        anchors { fill: parent; margins: 3 }
                        name: point.index === tracker.maximum - 1 ? "crown" : ""
                        color: Theme.gold
                    }
                }
            }
        }

        Inspectable { id: note; objectName: "influenceTrack" }
        Tooltip { control: null; wanted: note.lookedAt; title: heading.text; key: "hud_influence_help" }
    }
}
