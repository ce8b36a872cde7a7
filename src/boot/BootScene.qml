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

                Label {
                    id: motto
                    anchors.horizontalCenter: parent.horizontalCenter
                    key: "ui_title_motto"
                    size: Theme.fontHeading
                    color: Theme.gold
                    font.italic: true
                }
            }

            Label {
                id: credits
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
                color: Qt.alpha(Theme.paper, 0.6)
                size: Theme.fontSmall
                font.family: Theme.sans
                key: boot.desktop ? "ui_splash_credits" : "ui_splash_credits_short"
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

        Scrim { visible: !logos.active }

        Column {
            anchors.centerIn: parent
            visible: boot.panel === BootSceneRoot.Loading
            spacing: 36

            LoadingSymbol { anchors.horizontalCenter: parent.horizontalCenter }

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: boot.loadingText
                size: Theme.fontHeading
                font.italic: true
            }
        }

        ModalScope {
            anchors.fill: parent
            active: boot.panel === BootSceneRoot.Exception

            OrnateFrame {
                anchors.centerIn: parent
                width: 900
                height: notice.height + 96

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

                    Label {
                        width: parent.width
                        text: boot.message.trim()
                        maximumLineCount: 12
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        size: Theme.fontLarge
                    }

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        topPadding: 12
                        spacing: 32

                        Button { text: boot.supportButtonText; onClicked: boot.OnHelpPressed() }
                        Button { text: "Quit"; primary: true; onClicked: boot.OnQuitPressed() }
                    }
                }
            }
        }
    }
}
