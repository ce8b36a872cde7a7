import QtQuick
import Crovask.GameScreen

// The developer's panel for a running game, and the button that opens it.
DebugPanelBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    EmblemButton {
        id: debugButton
        anchors { right: parent.right; rightMargin: 42; top: parent.top; topMargin: 606 }
        diameter: 34
        opacity: 0.6
        emblem: "monkey-wrench"
        navigation: Selectable.None
        visible: !frame.visible
        onClicked: root.Toggle()
    }

    DialogFrame {
        id: frame
        owner: root
        titleKey: "debug_title"
        contentWidth: 1300
        contentHeight: 620
        cancellable: true
        onCancelled: root.Toggle()

        Column {
            id: options
            width: 520
            spacing: Theme.gapSmall

            Repeater {
                model: ["debug_morvane_visible", "debug_morvane_full_damage", "debug_hunter_full_damage", "debug_start_anywhere"]

                Toggle {
                    id: toggle

                    required property int index
                    required property string modelData

                    width: options.width
                    key: modelData
                    interactable: option.known
                    onEdited: wanted => {
                        option.UpdateBoolOption(wanted)
                        toggle.isOn = Qt.binding(() => option.isOn)
                    }
                    isOn: option.isOn

                    PlayerDebugOption { id: option; debugOption: 1 << toggle.index }
                }
            }

            Repeater {
                model: [{ key: "debug_influence", most: 13 }, { key: "debug_despair", most: 3 }]

                Slider {
                    id: slider

                    required property int index
                    required property var modelData

                    width: options.width
                    key: modelData.key
                    maxValue: modelData.most
                    value: mirror.value
                    figureText: mirror.value
                    onEdited: wanted => {
                        // A key or a pad moves it by less than a whole step.
                        mirror.UpdateIntegerOption(pressed ? Math.round(wanted) : mirror.value + Math.sign(wanted - mirror.value))
                        slider.value = Qt.binding(() => mirror.value)
                    }

                    GameDebugIntegerOptionSlider { id: mirror; integerOptionMapping: slider.index }
                }
            }

            Label { width: parent.width; topPadding: Theme.gap; key: "debug_between_turns"; size: Theme.fontSmall; color: Theme.textMuted }
        }

        Button { id: closeButton; anchors.bottom: parent.bottom; key: "dialog_close"; onClicked: root.Toggle() }
        DebugDeckEditor { anchors { fill: parent; leftMargin: options.width + Theme.gapHuge } }
    }
}
