import QtQuick
import Crovask.GameScreen

// A card's emblem in action. An emblem that has no motion of its own strikes the opponent.
CombatCardAnimationUI {
    id: play

    required property string emblem
    required property Item attacker
    required property Item victim

    readonly property point origin: middleOf(attacker)
    readonly property point aim: middleOf(victim)
    readonly property color tone: attacker.isHunter ? Theme.goldBright : Theme.danger

    // Places along the line from the attacker, at 0, to the victim, at 1.
    property real along
    property real missileAlong
    property real ripplesAlong: 1
    property real lift
    // These run from 0 to 1, and show in between.
    property real ripples
    property real sparks

    function middleOf(figure) { return figure.mapToItem(parent, figure.width / 2, figure.height / 2) }
    function xAt(share) { return origin.x + (aim.x - origin.x) * share }
    function yAt(share) { return origin.y + (aim.y - origin.y) * share }

    director: timelines
    motion: ({
        "revolver": "Shoot", "winchester-rifle": "Shoot", "silver-bullet": "Shoot",
        "psychic-waves": "Cast", "crucifix": "Cast", "garlic": "Cast",
        "magic-swirl": "Ward", "chess-king": "Ward", "dodging": "Ward",
        "run": "Flee", "bat": "Flee", "dust-cloud": "Flee"
    })[emblem] ?? "Strike"

    Director {
        id: timelines

        Timeline {
            name: "Strike"
            duration: 0.85
            Track { target: picture; property: "opacity"; keys: [[0, 0], [0.1, 1], [0.55, 1], [0.75, 0]] }
            Track { target: picture; property: "scale"; keys: [[0, 0.4], [0.18, 1], [0.45, 1.15], [0.75, 1.4]] }
            Track { target: picture; property: "rotation"; keys: [[0, 0], [0.2, -30], [0.45, 12]] }
            Track { target: play; property: "along"; from: 0.12; to: 0.92; start: 0.1; end: 0.45; easing: Easing.InBack }
            Track { target: play; property: "lift"; keys: [[0, 0], [0.3, 90], [0.38, 80], [0.45, 0]] }
            Track { target: play; property: "sparks"; from: 0; to: 1; start: 0.45; easing: Easing.OutCubic }
            Cue { name: "CombatCardCallback"; at: 0.45 }
        }

        Timeline {
            name: "Shoot"
            duration: 0.85
            Track { target: picture; property: "opacity"; keys: [[0, 0], [0.12, 1], [0.65, 1], [0.85, 0]] }
            Track { target: picture; property: "rotation"; keys: [[0, 25], [0.28, 0], [0.34, -22], [0.65, 0]] }
            Track { target: play; property: "along"; keys: [[0, 0.1], [0.28, 0.2], [0.34, 0.15], [0.65, 0.18]] }
            Track { target: play; property: "missileAlong"; from: 0; to: 1; start: 0.26; end: 0.45 }
            Track { target: play; property: "sparks"; from: 0; to: 1; start: 0.45; easing: Easing.OutCubic }
            Cue { name: "CombatCardCallback"; at: 0.45 }
        }

        Timeline {
            name: "Cast"
            duration: 0.9
            Track { target: picture; property: "opacity"; keys: [[0, 0], [0.12, 1], [0.65, 1], [0.9, 0]] }
            Track { target: picture; property: "scale"; from: 0.4; to: 1.2; end: 0.4; easing: Easing.OutBack }
            Track { target: play; property: "along"; from: 0.1; to: 0.5; end: 0.4; easing: Easing.OutCubic }
            Track { target: play; property: "ripplesAlong"; from: 0.4; to: 1; start: 0.2; end: 0.55 }
            Track { target: play; property: "ripples"; from: 0; to: 1; start: 0.2 }
            Cue { name: "CombatCardCallback"; at: 0.55 }
        }

        Timeline {
            name: "Ward"
            duration: 0.6
            Track { target: picture; property: "opacity"; keys: [[0, 0], [0.12, 1], [0.42, 1], [0.6, 0]] }
            Track { target: picture; property: "scale"; from: 0.4; to: 1.2; easing: Easing.OutBack }
            Track { target: play; property: "ripplesAlong"; from: 0; to: 0 }
            Track { target: play; property: "ripples"; from: 0; to: 1 }
            Cue { name: "CombatCardCallback"; at: 0.1 }
        }

        Timeline {
            name: "Flee"
            duration: 0.9
            Cue { at: 0; onReached: Sounds.PlayAudio("combat_escape") }
            Track { target: picture; property: "opacity"; keys: [[0, 0], [0.12, 1], [0.65, 1], [0.9, 0]] }
            Track { target: picture; property: "scale"; keys: [[0, 0.4], [0.25, 1.2], [0.9, 0.6]] }
            Track { target: play; property: "along"; from: 0; to: -0.4; easing: Easing.InCubic }
            Track { target: play; property: "lift"; from: 0; to: play.attacker.isHunter ? 0 : 260; easing: Easing.InQuad }
            Track { target: play; property: "ripplesAlong"; from: 0; to: 0 }
            Track { target: play; property: "ripples"; from: 0; to: 1; end: 0.6 }
            Cue { name: "CombatCardCallback"; at: 0.1 }
        }
    }

    Repeater {
        model: 3

        Rectangle {
            required property int index

            x: play.xAt(play.ripplesAlong) - width / 2
            y: play.yAt(play.ripplesAlong) - height / 2
            width: (120 + 260 * play.ripples) * (1 - index * 0.22)
            height: width
            radius: width / 2
            color: "transparent"
            border { color: play.tone; width: 7 - 2 * index }
            opacity: Math.sin(play.ripples * Math.PI) * 0.85
        }
    }

    Rectangle {
        x: play.xAt(0.25 + 0.7 * play.missileAlong) - width / 2
        y: play.yAt(0.25 + 0.7 * play.missileAlong) - height / 2
        width: 220
        height: 7
        radius: 3
        color: Theme.focus
        visible: play.missileAlong > 0 && play.missileAlong < 1
    }

    Repeater {
        model: 14

        Item {
            required property int index

            x: play.aim.x
            y: play.aim.y
            rotation: index * 360 / 14
            opacity: play.sparks > 0 ? 1 - play.sparks * play.sparks : 0

            Rectangle { x: 40 + play.sparks * (100 + parent.index % 3 * 36); width: 70 * (1.2 - play.sparks); height: 5; radius: 2; color: play.tone }
        }
    }

    Medallion {
        id: picture
        x: play.xAt(play.along) - width / 2
        y: play.yAt(play.along) - play.lift - height / 2
        width: 150
        opacity: 0
        emblem: play.emblem
        tint: Theme.panel
        emblemColor: play.tone
        rim: play.tone

        Halo { radius: picture.radius; spread: 26; color: Qt.alpha(play.tone, 0.2) }
    }
}
