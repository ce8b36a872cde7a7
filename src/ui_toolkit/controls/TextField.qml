import QtQuick
import Crovask.UiToolkit

// One line of typed text. Typing goes to it for as long as it is selected.
TextFieldBase {
    id: field

    property alias placeholder: hint.text
    property alias placeholderKey: hint.key
    property alias echoMode: editor.echoMode

    implicitWidth: 420
    implicitHeight: Theme.controlHeight
    opacity: usable ? 1 : Theme.disabledOpacity
    editor: editor

    Well { anchors.fill: parent; lit: field.selected || field.hovered }

    FittedLabel {
        id: hint
        anchors.fill: editor
        visible: field.text === ""
        horizontalAlignment: Text.AlignLeft
        color: Theme.textMuted
        font.italic: true
    }

    TextInput {
        id: editor
        anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.gap }
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        enabled: field.usable
        text: field.text
        selectByMouse: true
        color: Theme.paperLight
        selectionColor: Theme.blood
        selectedTextColor: Theme.paperLight
        font { family: Theme.serif; pixelSize: Theme.fontLarge - 2 }
        onTextEdited: field.Edit(text)
        onAccepted: field.Submit()
        onActiveFocusChanged: if (activeFocus) field.Select()
    }

    FocusRing {}
}
