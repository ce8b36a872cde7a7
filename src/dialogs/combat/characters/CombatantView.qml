import QtQuick
import Crovask.GameScreen

// All that a container shows, laid out from a point at the edge of the arena towards its middle.
Item {
    id: view

    required property Item combatant
    // 1 for a hunter, -1 for the enemy, who always stands large.
    property int facing: 1
    property bool choosing
    readonly property real normalStance: facing < 0 ? 1 : 0

    // A stance runs from -1, shrunken, through 0, in the rank, to 1, stepped out.
    property real stance: normalStance
    property real presence: 1
    property real cardStance: normalStance
    property real cardPresence: 0

    readonly property alias characterAnimator: characterStates
    readonly property alias cardAnimator: cardStates
    readonly property alias figure: portrait
    readonly property alias plate: namePlate
    readonly property alias card: revealed
    readonly property alias statusEffects: effects.list

    signal effectsPressed

    function blend(at, shrunken, normal, enlarged) { return normal + (at < 0 ? normal - shrunken : enlarged - normal) * at }

    StateAnimator {
        id: characterStates

        CombatantStance { name: "Normal"; view: view; stance: view.normalStance }
        CombatantStance { name: "Enlarged"; view: view; stance: 1 }
        CombatantStance { name: "Shrunken"; view: view; stance: -1 }
        AnimatorState { name: "Hidden"; duration: 0.4; Track { target: view; property: "presence"; to: 0 } }
    }

    StateAnimator {
        id: cardStates

        CombatantStance { name: "Normal"; view: view; ofCard: true; stance: view.normalStance }
        CombatantStance { name: "Enlarged"; view: view; ofCard: true; stance: 1 }
        CombatantStance { name: "Shrunken"; view: view; ofCard: true; stance: -1 }
        AnimatorState { name: "Hidden"; duration: 0.2; Track { target: view; property: "cardPresence"; to: 0 } }
    }

    component CombatantStance: AnimatorState {
        id: pose

        required property Item view
        required property real stance
        property bool ofCard

        duration: 0.3

        Track { target: pose.view; property: pose.ofCard ? "cardStance" : "stance"; to: pose.stance; easing: Easing.InOutQuad }
        Track { target: pose.view; property: pose.ofCard ? "cardPresence" : "presence"; to: 1 }
    }

    Item {
        x: view.facing * (view.presence - 1) * 90
        opacity: view.presence

        CharacterFigure {
            id: portrait
            x: view.facing * view.blend(view.stance, 70, 78, 356) - width / 2
            y: view.blend(view.stance, 0, 0, -62) - height / 2
            scale: view.blend(view.stance, 0.3, 0.56, 1)
            opacity: view.blend(view.stance, 0, 1, 1)
            seat: view.combatant.seat
            facing: view.facing
        }

        CombatantPlate {
            id: namePlate
            x: view.facing * view.blend(view.stance, 91, 262, 356) - width / 2
            y: view.blend(view.stance, 0, 0, 114) - height / 2
            scale: view.blend(view.stance, 0.7, 0.84, 1)
            opacity: view.blend(view.stance, 0.8, 1, 1)
            combatant: view.combatant
            edge: portrait.selected || view.choosing ? Theme.highlight : Theme.goldDark

            Halo { visible: portrait.selected || view.choosing; spread: 14; color: Qt.alpha(Theme.highlight, 0.25) }

            StatusEffectsButton {
                id: effects
                objectName: `effects${view.combatant.seat}`
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.bottom; topMargin: 5 }
                onClicked: view.effectsPressed()
            }
        }
    }

    Item {
        id: slot
        x: view.facing * view.blend(view.cardStance, 205, 428, 626) - width / 2
        y: -height / 2
        width: 230
        height: width * 1.4
        scale: view.blend(view.cardStance, 0.16, 0.42, 1)
        opacity: view.cardPresence

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.alpha(Theme.night, 0.45)
            border { color: view.choosing ? Theme.highlight : Qt.alpha(Theme.gold, 0.45); width: 2 / slot.scale }
            opacity: 1 - 2 * Math.min(0.5, revealed.flipped * 8)

            Emblem { anchors.centerIn: parent; width: 110; height: 110; name: "card-play"; color: Theme.line }
        }

        CardView {
            readonly property string deck: view.facing < 0 ? "combat" : "item"

            width: parent.width
            visualState: CardTemplate.Back
            face: ({ style: deck, back: deck })
            opacity: view.combatant.slotEmpty ? 0 : 1
            scale: view.combatant.slotEmpty ? 1.15 : 1
            visible: opacity > 0 && revealed.flipped === 0

            Behavior on opacity { NumberAnimation { duration: Theme.quick } }
            Behavior on scale { NumberAnimation { duration: Theme.quick } }
        }

        CardView { id: revealed; width: parent.width; visualState: CardTemplate.Back; opacity: flipped > 0 ? 1 : 0 }
    }

    // What has just befallen him rises from where he stands.
    Item {
        x: view.facing * view.blend(view.stance, 150, 78, 356)
        y: view.blend(view.stance, -10, -10, -190)

        CombatShout { id: healthShout; size: Theme.fontDisplay }
        CombatShout { id: biteShout; key: "combat_bitten"; rest: 84; color: Theme.danger }
        CombatShout { id: tranceShout; key: "combat_mesmerized"; rest: 84; color: Theme.moonlight }
    }

    component CombatShout: Label {
        id: shout

        property real rest
        function raise() { rising.restart() }

        x: -width / 2
        opacity: 0
        visible: opacity > 0
        size: Theme.fontHeading + 6
        font.bold: true
        style: Text.Outline
        styleColor: Theme.night

        ParallelAnimation {
            id: rising
            NumberAnimation { target: shout; property: "y"; from: shout.rest - 50; to: shout.rest - 110; duration: 1300; easing.type: Easing.OutCubic }
            NumberAnimation { target: shout; property: "scale"; from: 1.7; to: 1; duration: Theme.brisk; easing.type: Easing.OutBack }
            NumberAnimation { target: shout; property: "opacity"; from: 1; to: 0; duration: 1300; easing.type: Easing.InExpo }
        }
    }

    Connections {
        target: view.combatant

        function onHealthShifted(amount) {
            healthShout.text = amount < 0 ? `−${-amount}` : `+${amount}`
            healthShout.color = amount < 0 ? Theme.paperLight : Theme.good
            healthShout.styleColor = amount < 0 ? Theme.bloodBright : Theme.night
            healthShout.raise()
            if (amount > 0)
                Sounds.PlayAudio("heal")
        }

        function onWasBitten() {
            biteShout.raise()
            Sounds.PlayAudio("combat_bite")
        }

        function onWasMesmerized() { tranceShout.raise() }
    }
}
