import QtQuick
import Crovask.GameScreen

GameStateVisuals {
    id: clock

    // By phase: dawn, day, dusk, night and Morvane's.
    readonly property var skies: [
        { emblem: "sunrise", tint: "#8a5560", light: "#ffdca8" },
        { emblem: "sun", tint: "#4a7fa0", light: Theme.goldBright },
        { emblem: "sunset", tint: "#7c3f26", light: "#ffbd70" },
        { emblem: "moon", tint: "#1c2545", light: Theme.moonlight },
        { emblem: "moon-bats", tint: Theme.bloodDark, light: Theme.paperLight }
    ]
    readonly property int turnMilliseconds: 1000

    width: 270
    height: 104
    clockAnimator: phaseChange
    dayAnimator: dayChange
    Behavior on wheelAngle { NumberAnimation { duration: clock.turnMilliseconds; easing.type: Easing.InOutQuad } }

    StateAnimator {
        id: phaseChange

        AnimatorState {
            name: "ChangePhase"
            duration: clock.turnMilliseconds / 1000
            Track { target: sky; property: "scale"; keys: [[0, 1], [0.25, 0.1], [0.5, 1.1], [0.65, 1]] }
            Track { target: phaseName; property: "opacity"; keys: [[0, 1], [0.25, 0], [0.5, 1]] }
            Cue { at: 0.25; onReached: clock.UpdateClockSprite() }
        }
    }

    StateAnimator {
        id: dayChange

        AnimatorState {
            name: "ChangeDay"
            duration: 0.4
            Track { target: dayName; property: "opacity"; keys: [[0, 1], [0.15, 0], [0.4, 1]] }
            Cue { at: 0.15; onReached: clock.UpdateDayText() }
        }
    }

    Panel { anchors.fill: parent }

    Item {
        id: dial
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 90
        height: width

        VectorImage { anchors.fill: parent; source: "clock_wheel.svg"; rotation: clock.wheelAngle }

        Medallion {
            id: sky
            anchors.centerIn: parent
            width: 68
            emblem: clock.skies[clock.phase].emblem
            tint: clock.skies[clock.phase].tint
            emblemColor: clock.skies[clock.phase].light
        }
    }

    FittedLabel {
        id: phaseName
        anchors { left: dial.right; leftMargin: 10; right: parent.right; rightMargin: 12 }
        y: 10
        height: 42
        text: clock.phaseText
        size: Theme.fontHeading
        horizontalAlignment: Text.AlignLeft
    }

    Label {
        id: dayName
        anchors { left: phaseName.left; verticalCenter: skulls.verticalCenter }
        text: clock.dayText
        color: Theme.gold
    }

    Row {
        id: skulls
        anchors { right: phaseName.right; bottom: parent.bottom; bottomMargin: 16 }
        spacing: 3

        Repeater {
            model: clock.maximumDespair

            Emblem {
                required property int index
                readonly property bool placed: index < clock.despair

                width: 28
                height: width
                name: "death-skull"
                color: placed ? Theme.danger : Qt.lighter(Theme.raised, 1.3)

                Halo { visible: parent.index === clock.despair - 1; color: Qt.alpha(Theme.bloodBright, 0.1); radius: 14; spread: 5 }
            }
        }
    }

    // The phase's name, the day and the despair beside the dial, which a note about the clock may point at.
    Item {
        objectName: "clockPhase"
        anchors { left: phaseName.left; right: phaseName.right; top: phaseName.top; bottom: skulls.bottom }
    }

    Inspectable {
        objectName: "clockFace"
        onLookedAtChanged: lookedAt ? clock.ShowManualPhaseText() : clock.HideManualPhaseText()
    }

    Tooltip { control: null; wanted: clock.manualPhaseShown; title: clock.phaseText; key: "hud_clock_help" }
}
