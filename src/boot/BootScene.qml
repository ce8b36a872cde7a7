import QtQuick
import Crovask.Boot

// The splash, the loading panel and the boot error screen. The scene stays loaded for the whole run; once the main menu
// has covered it, it shows nothing.
BootSceneRoot {
    id: boot

    SceneObject {
        anchors.fill: parent
        active: boot.panel !== BootSceneRoot.Nothing

        NightBackdrop { anchors.fill: parent }

        Rectangle { id: darkness; anchors.fill: parent; color: Theme.night }

        SceneObject {
            id: logos
            anchors.fill: parent
            active: boot.panel === BootSceneRoot.Logos

            Column {
                x: parent.width / 2 - 350 - width / 2
                y: parent.height * 0.34 - height / 2
                spacing: 22

                Wordmark { id: wordmark }

                Text {
                    id: motto
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.gold
                    font { family: Theme.serif; pixelSize: 34; italic: true }

                    TextLocaliser { key: "ui_title_motto" }
                }
            }

            Text {
                id: credits
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
                color: Qt.alpha(Theme.paper, 0.6)
                font { family: Theme.sans; pixelSize: 19 }

                TextLocaliser { key: boot.desktop ? "ui_splash_credits" : "ui_splash_credits_short" }
            }

            Director {
                playOnEnable: true
                timeline: moonrise

                Timeline {
                    id: moonrise
                    duration: 3.6

                    Track { target: darkness; property: "opacity"; from: 1; to: 0; end: 1.8; easing: Easing.InOutSine }
                    Track { target: wordmark; property: "opacity"; from: 0; to: 1; start: 0.9; end: 2.3 }
                    Track { target: motto; property: "opacity"; from: 0; to: 1; start: 2; end: 3 }
                    Track { target: credits; property: "opacity"; from: 0; to: 1; start: 2.8 }
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            visible: !logos.active
            color: Qt.alpha(Theme.night, 0.7)
        }

        Column {
            anchors.centerIn: parent
            visible: boot.panel === BootSceneRoot.Loading
            spacing: 36

            LoadingSymbol { anchors.horizontalCenter: parent.horizontalCenter }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: boot.loadingText
                color: Theme.paper
                font { family: Theme.serif; pixelSize: 38; italic: true }
            }
        }

        ModalScope {
            anchors.fill: parent
            active: boot.panel === BootSceneRoot.Exception

            Rectangle {
                anchors.centerIn: parent
                width: 900
                height: notice.height + 96
                radius: 14
                color: Theme.panel
                border { color: Theme.gold; width: 2 }

                Column {
                    id: notice
                    anchors.centerIn: parent
                    width: parent.width - 120
                    spacing: 26

                    Emblem {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 110
                        height: 110
                        name: "raven"
                        color: Theme.gold
                    }

                    Flourish { anchors.horizontalCenter: parent.horizontalCenter }

                    Text {
                        width: parent.width
                        text: boot.message.trim()
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 12
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.paper
                        font { family: Theme.serif; pixelSize: 30 }
                    }

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        topPadding: 12
                        spacing: 32

                        BootButton { text: boot.supportButtonText; onClicked: boot.OnHelpPressed() }
                        BootButton { text: "Quit"; onClicked: boot.OnQuitPressed() }
                    }
                }
            }
        }
    }
}
