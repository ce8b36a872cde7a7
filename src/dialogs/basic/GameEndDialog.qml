import QtQuick
import Crovask.GameScreen

GameEndDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    DialogFrame {
        id: frame
        owner: root
        contentWidth: 760
        contentHeight: story.height + Theme.gapHuge + resultsButton.height
        defaultSelected: resultsButton

        Column {
            id: story
            width: parent.width
            spacing: Theme.gap

            // Dawn behind the four hunters, or a blood moon behind him.
            Rectangle {
                id: sky
                width: parent.width
                height: 280
                radius: Theme.radiusSmall
                clip: true
                gradient: Gradient {
                    GradientStop { position: 0; color: root.hunterVictory ? Theme.seaDeep : Theme.night }
                    GradientStop { position: 1; color: root.hunterVictory ? Theme.highlight : Theme.blood }
                }

                Rectangle {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: root.hunterVictory ? 20 : 0
                    width: 220
                    height: width
                    radius: width / 2
                    color: root.hunterVictory ? Theme.paperLight : Theme.bloodBright

                    Halo { radius: parent.radius; spread: 90; color: Qt.alpha(parent.color, 0.16) }
                    Emblem { anchors { fill: parent; margins: 14 } visible: !root.hunterVictory; name: Theme.seatEmblem(4); color: Theme.night }
                }

                VectorImage {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 130
                    source: "../../ui_toolkit/scenery/skyline.svg"
                }

                Row {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gap }
                    spacing: Theme.gapLarge
                    visible: root.hunterVictory

                    Repeater {
                        model: 4
                        Medallion { required property int index; seat: index; width: 84 }
                    }
                }

                Well { anchors.fill: parent; color: "transparent"; lit: true }
            }

            Heading {
                width: parent.width
                text: root.title
                size: Theme.fontTitle
                color: root.hunterVictory ? Theme.goldBright : Theme.danger
            }

            Flourish { anchors.horizontalCenter: parent.horizontalCenter; width: 420 }
            Label { width: parent.width; text: root.description; size: Theme.fontLarge; horizontalAlignment: Text.AlignHCenter }
        }

        DialogButtons {
            Button { id: resultsButton; key: "dialog_results"; primary: true; onClicked: root.ResultsButton() }
        }
    }
}
