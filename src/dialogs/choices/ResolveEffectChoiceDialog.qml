import QtQuick
import Crovask.GameScreen

ResolveEffectChoiceDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    DialogFrame {
        id: frame
        owner: root
        title: root.title
        contentWidth: 900
        contentHeight: Math.max(face.height, list.height) + Theme.gap

        PresentedCard { id: face; owner: root; x: Theme.gapSmall; anchors.verticalCenter: parent.verticalCenter; card: root.card }

        Column {
            id: list
            anchors { left: face.right; leftMargin: Theme.gapHuge; right: parent.right; rightMargin: Theme.gapSmall }
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.gap

            Repeater {
                model: root.options

                // An option can be a whole sentence, so its text wraps.
                Button {
                    id: option

                    required property int index
                    required property var modelData

                    width: list.width
                    height: Math.max(68, wording.height + 2 * Theme.gap)
                    interactable: modelData.usable
                    onClicked: root.Choose(index)

                    Label {
                        id: wording
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.gapLarge
                        text: option.modelData.text
                        size: Theme.fontLarge - 2
                        horizontalAlignment: Text.AlignHCenter
                        color: option.usable ? Theme.text : Theme.textDisabled
                    }
                }
            }
        }
    }
}
