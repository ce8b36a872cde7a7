import QtQuick
import Crovask.GameScreen

CharacterSealsUI {
    id: seals

    property int viewedSeat: -1
    signal sealPressed(int seat)

    width: column.width
    height: column.height

    // The seals stand in a tray of their own: the board, which slides under the HUD, never shows between them.
    Panel { anchors { fill: parent; margins: -7 } radius: width / 2 }

    Column {
        id: column
        spacing: 14

        Repeater {
            model: Theme.seatColors.length

            CharacterSealContainer {
                id: seal

                required property int index

                objectName: `seal${index}`
                seat: index
                width: 64
                height: width

                ButtonLabelController { text: seal.characterName; shown: button.hovered || button.focusShown }

                // The seat that the panel shows.
                Rectangle {
                    x: -Theme.screenMargin - 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: width
                    rotation: 45
                    antialiasing: true
                    visible: seal.seat === seals.viewedSeat
                    color: Theme.goldBright
                    border { color: Theme.ink; width: 1 }
                }

                ZelvoButton {
                    id: button
                    anchors.fill: parent
                    interactable: seals.interactive
                    scale: pressed ? 0.95 : usable && hovered ? 1.06 : 1
                    onClicked: seals.sealPressed(seal.seat)

                    Behavior on scale { NumberAnimation { duration: Theme.quick } }

                    Halo {
                        radius: width / 2
                        spread: seal.highlighted ? 11 : 6
                        color: seal.highlighted ? Qt.alpha(Theme.highlight, 0.55) : Theme.shadow
                    }

                    Rectangle { anchors { fill: parent; margins: -3 } radius: width / 2; color: seal.highlighted ? Theme.focus : Theme.panel }

                    Medallion {
                        anchors.fill: parent
                        seat: seal.seat
                        tint: Qt.darker(Theme.seatColor(seat), seals.interactive ? 1 : 1.6)
                        emblemColor: seals.interactive ? Theme.paperLight : Theme.textMuted

                        Behavior on tint { ColorAnimation { duration: Theme.brisk } }
                    }

                    FocusRing { radius: width / 2 }
                }

                Repeater {
                    model: seal.conditions

                    // Round the rim, from the lower right upwards.
                    ConditionBadge {
                        required property int index
                        required property string modelData
                        readonly property real angle: 0.8 - index * 0.75

                        x: (seal.width - width) / 2 + 32 * Math.cos(angle)
                        y: (seal.height - height) / 2 + 32 * Math.sin(angle)
                        condition: modelData

                        HoverHandler { id: pointer }
                        Tooltip { control: null; wanted: pointer.hovered; key: `hud_condition_${parent.condition}` }
                    }
                }
            }
        }
    }
}
