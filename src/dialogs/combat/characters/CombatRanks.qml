import QtQuick
import Crovask.GameScreen

// The hunters down the left, the enemy on the right, and room between them for two cards.
CombatFormation {
    id: ranks

    property int choosingSeat: -1
    property Selectable finishButton
    // From 0, when both sides are still off to their edges, to 1.
    property real entrance: 1
    readonly property real middle: 450

    signal hunterPressed(int seat)
    signal effectsPressed(int seat)

    enemyContainer: enemy
    hunterAttachSpeed: 1 / 0.3

    Item {
        x: Theme.screenMargin - (1 - ranks.entrance) * 400

        Repeater {
            model: [4, 3, 0, 1, 2, 5, 6]

            CombatBoardHunterAttachPoint {
                required property int index
                required property int modelData

                y: ranks.middle + (index - 3) * 84
                verticalOrderIndex: index
                centreOrderIndex: modelData
            }
        }

        Repeater {
            model: 4

            CombatBoardHunterContainer {
                id: hunter
                z: hunterView.stance
                characterAnimator: hunterView.characterAnimator
                combatCardAnimator: hunterView.cardAnimator
                figure: hunterView.figure
                combatCard: hunterView.card
                statusEffects: hunterView.statusEffects
                hunterButton: button

                ZelvoButton {
                    id: button
                    objectName: `hunter${hunter.seat}`
                    y: -height / 2
                    width: 540
                    height: 154
                    visible: interactable
                    rightNavigationMode: ranks.finishButton.visible ? ZelvoButton.Linked : ZelvoButton.Blocked
                    selectOnRight: ranks.finishButton
                    onClicked: ranks.hunterPressed(hunter.seat)

                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radius
                        color: Qt.alpha(Theme.gold, hunter.figure.selected ? 0.26 : button.hovered ? 0.16 : 0.06)
                        border { color: hunter.figure.selected ? Theme.highlight : Theme.gold; width: hunter.figure.selected ? 3 : 1 }
                    }

                    Medallion {
                        x: parent.width - width - 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        emblem: hunter.figure.selected ? "crosshair" : ""
                        tint: hunter.figure.selected ? Theme.blood : Theme.well
                    }

                    FocusRing { radius: Theme.radius }
                }

                CombatantView {
                    id: hunterView
                    combatant: hunter
                    choosing: hunter.seat >= 0 && hunter.seat === ranks.choosingSeat
                    onEffectsPressed: ranks.effectsPressed(hunter.seat)
                }
            }
        }
    }

    CombatBoardEnemyContainer {
        id: enemy
        x: ranks.width - Theme.screenMargin + (1 - ranks.entrance) * 400
        y: ranks.middle
        characterAnimator: enemyView.characterAnimator
        combatCardAnimator: enemyView.cardAnimator
        figure: enemyView.figure
        combatCard: enemyView.card
        statusEffects: enemyView.statusEffects

        CombatantView {
            id: enemyView
            combatant: enemy
            facing: -1
            choosing: enemy.seat >= 0 && enemy.seat === ranks.choosingSeat
            onEffectsPressed: ranks.effectsPressed(enemy.seat)
        }
    }
}
