import QtQuick
import Crovask.LocalPlayer

SimpleAnimatedDialog {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    PauseDialogController {}

    DialogFrame {
        id: frame
        owner: root
        titleKey: "pause_title"
        contentWidth: settings.width
        contentHeight: settings.height + Theme.gapLarge + resume.height
        defaultSelected: resume
        cancellable: true
        // The game goes on behind it, and may put up a dialog of its own.
        rank: 1
        onCancelled: root.Close()

        SettingsPages { id: settings }

        DialogButtons {
            Button { id: resume; key: "pause_resume"; primary: true; onClicked: root.Close() }
            Button { key: "pause_quit"; onClicked: quit.ShowConfirmQuit() }
        }
    }

    Quit { id: quit; anchors.fill: parent; dialogTemplate: ConfirmQuitRoot {} }
}
