import QtQuick
import Crovask.GameScreen

ConfirmQuitRootBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    DialogFrame {
        id: frame
        owner: root
        titleKey: "hud_quit_title"
        contentWidth: 520
        contentHeight: question.height + Theme.gapHuge + stay.height
        defaultSelected: stay
        cancellable: true
        onCancelled: root.NoButtonPressed()

        Label { id: question; width: parent.width; key: "hud_quit_question"; horizontalAlignment: Text.AlignHCenter }

        DialogButtons {
            Button { id: quitGame; key: "hud_quit_yes"; onClicked: root.YesButtonPressed() }
            Button { id: stay; key: "hud_quit_no"; primary: true; onClicked: root.NoButtonPressed() }
        }
    }
}
