import QtQuick
import Crovask.UiToolkit

// The curtain behind which scenes are swapped.
Scene {
    z: 1000

    TimelineSceneLoader {
        timeline: curtainCall

        Timeline {
            id: curtainCall
            duration: 0.8

            Track { target: curtain; property: "opacity"; keys: [[0, 0], [0.25, 1], [0.5, 1], [0.8, 0]] }
            // The sign goes the moment the curtain starts to rise, so that nothing of it shows through what lies behind.
            Track { target: sign; property: "opacity"; keys: [[0, 1], [0.5, 1], [0.5, 0], [0.8, 0]] }
            Track { target: progress; property: "width"; from: 0; to: 360; start: 0.25; end: 0.5 }
            SceneControlTrack { SceneControlClip { start: 0.25; duration: 0.25 } }
        }
    }

    ModalScope {
        id: curtain
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.night }
                GradientStop { position: 1; color: Qt.tint(Theme.night, Qt.alpha(Theme.blood, 0.3)) }
            }
        }

        Column {
            id: sign

            anchors.centerIn: parent
            spacing: 36

            LoadingSymbol {
                readonly property var emblems: ["bat", "steam-locomotive", "wolf-howl", "sailboat", "coffin"]

                anchors.horizontalCenter: parent.horizontalCenter
                emblem: emblems[Math.floor(Math.random() * emblems.length)]
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.paper
                font { family: Theme.serif; pixelSize: 38; italic: true }

                TextLocaliser { key: "loading" }
            }

            Rectangle {
                width: 360
                height: 3
                color: Qt.alpha(Theme.gold, 0.2)

                Rectangle { id: progress; height: parent.height; color: Theme.gold }
            }
        }
    }
}
