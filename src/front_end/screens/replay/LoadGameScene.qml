import QtQuick
import Crovask.FrontEnd

Scene {
    NightBackdrop { anchors.fill: parent; moonlight: 0 }

    LoadGameRoot {
        id: root

        anchors.fill: parent
        seats: table
        onIsOpenChanged: log.positionViewAtEnd()

        MenuPage {
            titleKey: "replay_title"
            onBack: root.OnBackPressed()

            actions: [
                Button { key: "replay_play"; interactable: root.isOpen; onClicked: root.OnPlayPressed() },
                Button { key: "replay_fast_forward"; primary: true; interactable: root.isOpen; onClicked: root.OnFastForwardPressed() }
            ]

            Item {
                anchors.fill: parent
                visible: root.isOpen

                Well {
                    id: picture

                    width: 480
                    height: 270

                    Emblem { anchors.centerIn: parent; width: 140; height: 140; name: "treasure-map"; color: Theme.goldDark }
                    Image { anchors { fill: parent; margins: 2 } source: root.thumbnail; fillMode: Image.PreserveAspectCrop }
                }

                Column {
                    anchors { left: picture.right; right: bed.left; margins: Theme.gapLarge; verticalCenter: picture.verticalCenter }
                    spacing: Theme.gap

                    FittedLabel { width: parent.width; text: root.gameId; size: Theme.fontHeading; color: Theme.goldBright; horizontalAlignment: Text.AlignLeft }
                    Label { width: parent.width; key: "replay_hint" }
                }

                SeatTable { id: table; anchors.bottom: parent.bottom; scale: 0.73; transformOrigin: Item.BottomLeft }

                Well {
                    id: bed

                    anchors.right: parent.right
                    width: 370
                    height: parent.height

                    ListView {
                        id: log

                        anchors { fill: parent; margins: Theme.gapSmall }
                        clip: true
                        spacing: 2
                        boundsBehavior: Flickable.StopAtBounds
                        model: root.entryCount

                        delegate: ActionLogEntryUI {
                            required property int index

                            objectName: `entry${index}`
                            width: log.width
                            text: root.EntryText(index)
                            colour: root.EntryColour(index)
                            cut: index >= root.actionLogEndIdx
                            onClicked: root.SetActionLogEnd(index)
                            onFocusShownChanged: if (focusShown) log.positionViewAtIndex(index, ListView.Center)
                        }
                    }
                }
            }
        }
    }
}
