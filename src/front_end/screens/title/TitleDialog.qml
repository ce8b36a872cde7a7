import QtQuick
import Crovask.FrontEnd

TitleDialogBase {
    id: title

    required property Timeline toLibrary
    required property Timeline toLeaderboard
    required property Timeline toProfile
    required property Timeline toSettings
    required property Timeline toLearn

    // The welcome's own button was pressed.
    signal begun()

    anchors.fill: parent
    welcomeDialog: welcome

    SelectableGroup {
        id: menu

        x: parent.width / 2 - 350 - width / 2
        y: parent.height * 0.48 - height / 2
        width: column.width
        height: column.height
        visible: !welcome.active

        Column {
            id: column

            spacing: Theme.gap

            Wordmark {}

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                bottomPadding: Theme.gapHuge
                key: "ui_title_motto"
                size: Theme.fontHeading
                color: Theme.gold
                font.italic: true
            }

            // Only while a started online game keeps the seat that this machine lost with its process.
            Button {
                objectName: "back_to_game"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 360
                height: 68
                visible: title.seatKept || title.returning
                primary: true
                usable: !title.returning
                size: Theme.fontHeading
                // While a line that failed on the way back is won back, it says so, not that the seat is being taken.
                key: !title.returning ? "menu_back_to_game"
                    : title.winsLineBack ? "menu_back_to_game_reconnecting" : "menu_back_to_game_returning"
                onClicked: title.BackToGame()
                // Gone with the selection, as the way back fails or the seat runs out, it hands it to "Play" below, so
                // that whoever steers with keys or a pad still sees where he is.
                onVisibleChanged: if (!visible && selected) play.Select()
            }

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 360
                visible: text !== ""
                text: title.returnFailure
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                size: Theme.fontSmall
                color: Theme.danger
            }

            Entry { id: play; height: 68; size: Theme.fontHeading; key: "menu_play"; primary: true; transition: title.toGameMode }
            Entry { objectName: "menu_learn"; key: "menu_learn"; transition: title.toLearn }
            Entry { key: "menu_library"; transition: title.toLibrary }
            Entry { key: "menu_leaderboard"; transition: title.toLeaderboard }
            Entry { objectName: "profile"; key: "menu_profile"; transition: title.toProfile }
            Entry { key: "menu_settings"; transition: title.toSettings }
            Button { objectName: "quit"; anchors.horizontalCenter: parent.horizontalCenter; width: play.width; key: "menu_quit"; onClicked: title.QuitButtonPressed() }
        }
    }

    Label {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; margins: Theme.screenMargin }
        width: Math.min(implicitWidth, parent.width - 2 * Theme.screenMargin - 400)
        visible: text !== ""
        text: title.unwritableData
        horizontalAlignment: Text.AlignHCenter
        size: Theme.fontSmall
        color: Theme.danger
    }

    Label {
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.screenMargin }
        text: title.versionLine
        size: Theme.fontTiny
        color: Theme.textMuted
    }

    WelcomePanel { id: welcome; offset: -305; onBegun: title.begun() }

    MenuOverlay {
        active: title.quitAsked
        defaultSelected: stay
        titleKey: "menu_quit_title"

        Label { width: parent.width; key: "menu_quit_question"; horizontalAlignment: Text.AlignHCenter }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gapLarge

            Button { id: stay; objectName: "stay"; key: "menu_quit_stay"; primary: true; sound: "cancel"; onClicked: title.CancelQuit() }
            Button { objectName: "confirmQuit"; key: "menu_quit"; onClicked: title.ConfirmQuit() }
        }
    }

    component Entry: Button {
        property Timeline transition

        anchors.horizontalCenter: parent.horizontalCenter
        width: 360
        onClicked: title.TransitionDialog(transition)
    }
}
