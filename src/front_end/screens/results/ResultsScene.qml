import QtQuick
import Crovask.FrontEnd

Scene {
    id: scene

    readonly property string winner: results.hunterVictory ? "hunters" : "morvane"

    NightBackdrop { anchors.fill: parent; dawn: results.hunterVictory }
    ScenePlaylist { playlistName: results.hunterVictory ? "hunters_win" : "morvane_wins" }

    ResultsDialog {
        id: results

        anchors.fill: parent
        chat: chatWindow

        ModalScope {
            anchors.fill: parent
            defaultSelected: leave

            Column {
                anchors { centerIn: parent; horizontalCenterOffset: -330 }
                width: 820
                spacing: 20

                Column {
                    width: parent.width

                    Heading { width: parent.width; key: `results_${scene.winner}_title`; size: Theme.fontDisplay - 8; color: Theme.paperLight }
                    Flourish { width: parent.width }

                    Label {
                        width: parent.width
                        topPadding: Theme.gapSmall
                        key: `results_${scene.winner}`
                        size: Theme.fontLarge
                        color: Theme.goldBright
                        font.italic: true
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                ResultsHighlights { width: parent.width }
                StatisticPages { width: parent.width }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gapLarge

                    Button {
                        id: leave

                        width: 300
                        key: "results_continue"
                        primary: true
                        onClicked: results.Quit()
                    }
                    ChatButton { window: chatWindow }
                }
            }
        }

        ChatWindow { id: chatWindow }
    }

    NotificationDialogController { keepClearOf: chatWindow.panel }
}
