import QtQuick
import Crovask.UiToolkit

InputDialogBase {
    id: dialog
    anchors.fill: parent
    active: false
    input: field
    animator: fade

    StateAnimator {
        id: fade

        AnimatorState {
            name: "Open"
            duration: 0.18
            Track { target: scope; property: "opacity"; from: 0; to: 1 }
            Track { target: frame; property: "scale"; from: 0.94; to: 1; easing: Easing.OutCubic }
        }

        AnimatorState { name: "Close"; duration: 0.12; Track { target: scope; property: "opacity"; to: 0 } }
    }

    ModalScope {
        id: scope
        anchors.fill: parent

        Scrim {}

        OrnateFrame {
            id: frame
            x: dialog.centre.x - width / 2
            y: dialog.centre.y - height / 2
            width: 680
            height: contentTop + form.height + inset
            title: dialog.title

            Column {
                id: form
                x: 64
                y: frame.contentTop
                width: frame.width - 2 * x
                spacing: Theme.gapLarge

                Label { width: parent.width; text: dialog.message; horizontalAlignment: Text.AlignHCenter }
                TextField { id: field; width: parent.width; onSubmitted: text => dialog.OnSubmit(text) }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gapLarge

                    Button { key: "ui_input_cancel"; sound: "cancel"; onClicked: dialog.OnExitPressed() }
                    Button { key: "ui_input_confirm"; sound: "confirm"; primary: true; onClicked: dialog.OnSubmit(field.text) }
                }
            }
        }
    }
}
