import QtQuick
import Crovask.GameScreen

// It belongs in front of the map and the HUD and behind the dialogs, and is unseen between two combats.
CombatBoardUI {
    id: board

    signal pausePressed

    anchors.fill: parent
    playableDirector: timelines
    formation: ranks
    hand: cardsInHand
    globalHunterStatusEffects: globalEffects.list
    combatCardAnimationLayer: animations
    combatCardAnimation: Component { CombatCardAnimation {} }

    Director {
        id: timelines

        Timeline {
            name: "StartCombat"
            duration: 0.9
            Cue { at: 0; onReached: Sounds.PlayAudio("combat_start") }
            Track { target: scope; property: "opacity"; from: 0; to: 1; end: 0.25 }
            Track { target: showdown; property: "opacity"; from: 0; to: 0 }
            Track { target: title; property: "opacity"; keys: [[0, 0], [0.15, 1], [0.7, 1], [0.9, 0]] }
            Track { target: title; property: "scale"; from: 2; to: 1; end: 0.3; easing: Easing.OutBack }
            Track { target: ranks; property: "entrance"; from: 0; to: 1; start: 0.2; end: 0.7; easing: Easing.OutCubic }
        }

        Timeline {
            name: "StartShowdown"
            duration: 0.45
            Track { target: showdown; property: "opacity"; from: 0; to: 1; end: 0.25 }
            Track { target: showdown; property: "iconsShown"; from: 0; to: 0 }
            Track { target: showdown; property: "verdictShown"; from: 0; to: 0 }
        }

        Timeline { name: "ShowMorvaneCombatCardIcon"; duration: 0.6; Track { target: showdown; property: "iconsShown"; to: 1; end: 0.15 } }

        Timeline {
            name: "ShowEngagedHunterIconResult"
            duration: 1.3
            Track { target: showdown; property: "opacity"; to: 1; end: 0.1 }
            Track { target: showdown; property: "iconsShown"; to: 1; end: 0.1 }
            Track { target: showdown; property: "verdictShown"; from: 0; to: 1; end: 0.25; easing: Easing.OutCubic }
        }

        Timeline { name: "EndShowdown"; duration: 0.15; Track { target: showdown; property: "opacity"; to: 0 } }

        Timeline {
            name: "EndCombat"
            duration: 0.45
            Track { target: ranks; property: "entrance"; to: 0; easing: Easing.InCubic }
            Track { target: scope; property: "opacity"; to: 0; start: 0.15 }
        }
    }

    ModalScope {
        id: scope
        anchors.fill: parent
        active: board.shown
        // A combat may begin behind a dialog that is still being read.
        rank: -1
        defaultSelected: cardsInHand.choosing ? cardsInHand.handCardCarousel : repose

        CombatBackdrop { anchors.fill: parent; night: board.night }

        // Where keys and pads rest while nothing is asked, so that an impatient press opens nothing.
        Selectable { id: repose; anchors.centerIn: parent; width: 1; height: 1; visible: !cardsInHand.choosing && !board.selectingHunters }

        Item {
            anchors.centerIn: parent
            width: 1600
            height: 900

            // It draws back to make room for the hand.
            CombatRanks {
                id: ranks
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12 * cardsInHand.raised
                width: parent.width + 400 * cardsInHand.raised
                height: parent.height
                transformOrigin: Item.Top
                scale: 1 - 0.32 * cardsInHand.raised
                opacity: entrance
                choosingSeat: board.choosingSeat
                finishButton: finish
                onHunterPressed: seat => board.OnSelectedHunter(seat)
                onEffectsPressed: seat => board.ViewStatusEffects(seat)

                Medallion {
                    x: ranks.width - 642 - width / 2
                    y: ranks.middle - 114
                    width: 104
                    emblem: "cancel"
                    tint: Theme.panel
                    emblemColor: Theme.danger
                    rim: Theme.danger
                    opacity: board.morvaneCardCancelled && board.fighting ? 1 : 0
                    scale: board.morvaneCardCancelled ? 1 : 1.8

                    Behavior on opacity { NumberAnimation { duration: Theme.quick } }
                    Behavior on scale { NumberAnimation { duration: Theme.brisk } }
                }
            }

            CombatShowdown { id: showdown; objectName: "combatShowdown"; anchors.horizontalCenter: parent.horizontalCenter; y: 650; opacity: 0; visible: opacity > 0; board: board }

            Panel {
                objectName: "combatStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                y: cardsInHand.raised > 0.5 ? 436 : 186
                opacity: Math.abs(2 * cardsInHand.raised - 1)
                width: message.width + 2 * Theme.gapLarge
                height: Math.max(54, message.height + Theme.gap)
                visible: board.centreText !== ""
                blocksPointer: false

                Label {
                    id: message
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, 500)
                    horizontalAlignment: Text.AlignHCenter
                    text: board.centreText
                    size: Theme.fontLarge
                    color: Theme.paperLight
                    onTextChanged: fadeIn.restart()

                    NumberAnimation on opacity { id: fadeIn; from: 0.2; to: 1; duration: Theme.brisk }
                }
            }

            Column {
                id: title
                anchors.centerIn: parent
                opacity: 0
                visible: opacity > 0

                Emblem { anchors.horizontalCenter: parent.horizontalCenter; width: 150; height: 150; name: "crossed-swords"; color: Theme.gold }
                Heading { key: "combat_title"; size: Theme.fontDisplay }
            }

            Item { id: animations; anchors.fill: parent }

            CombatHand { id: cardsInHand; y: 500; width: parent.width }

            Button {
                id: finish
                objectName: "finishSelectingHunters"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 680
                width: 230
                primary: true
                key: "combat_finish_selection"
                visible: board.canFinishSelectingHunters
                onVisibleChanged: if (visible) Select()
                onClicked: board.FinishSelectingHuntersButton()
            }
        }

        Item {
            anchors { fill: parent; margins: Theme.screenMargin }
            visible: board.fighting

            Panel {
                width: facts.width + 2 * Theme.gap
                height: 56

                Row {
                    id: facts
                    anchors.centerIn: parent
                    spacing: Theme.gapSmall

                    Emblem { width: 30; height: 30; name: board.night ? "moon" : "sun"; color: Theme.goldBright }
                    Label { anchors.verticalCenter: parent.verticalCenter; text: board.clockText; rightPadding: Theme.gap }
                    Emblem { width: 30; height: 30; name: "evil-bat"; color: Theme.bloodBright }
                    Label { anchors.verticalCenter: parent.verticalCenter; key: "hud_influence"; color: Theme.gold }

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: `${board.influence} / ${board.maximumInfluence}`
                        onTextChanged: swell.restart()

                        NumberAnimation on scale { id: swell; from: 2.4; to: 1; duration: 2 * Theme.slow; easing.type: Easing.OutCubic }
                    }
                }
            }

            Panel {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 280
                height: 74

                Heading { y: 6; width: parent.width; text: board.roundCountText; size: Theme.fontLarge + 2 }

                Row {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
                    spacing: Theme.gapSmall

                    Repeater {
                        model: board.maximumRounds

                        Rectangle {
                            required property int index

                            width: 28
                            height: 8
                            radius: 4
                            color: index + 1 === board.round ? Theme.goldBright : index < board.round ? Theme.blood : Theme.raised
                        }
                    }
                }
            }

            Row {
                anchors.right: parent.right
                spacing: Theme.gapTiny

                StatusEffectsButton { id: globalEffects; y: 7; key: "combat_all_hunters"; onClicked: board.ViewGlobalHunterStatusEffects() }

                EmblemButton {
                    width: 104
                    diameter: 56
                    emblem: "card-discard"
                    key: "combat_discards"
                    interactable: board.hasDiscards
                    onClicked: board.ShowMorvaneCombatDiscardsButton()
                }

                EmblemButton {
                    width: 104
                    diameter: 56
                    emblem: "three-friends"
                    key: "combat_characters"
                    onClicked: board.ShowCharactersInCombatButton()
                }

                EmblemButton { objectName: "pauseButton"; diameter: 56; emblem: "cog"; navigation: Selectable.None; onClicked: board.pausePressed() }
            }
        }
    }
}
