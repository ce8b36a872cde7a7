import QtQuick
import Crovask.GameScreen

// One pile of the deck editor, with a button on each row for each of the `signs`.
Well {
    id: list

    property var rows: []
    property var signs: []
    property alias key: heading.key

    signal pressed(int row, string sign)

    Heading { id: heading; y: Theme.gapSmall; width: parent.width; size: Theme.fontBody }

    ScrollView {
        id: scroll
        anchors { fill: parent; margins: Theme.gapTiny; topMargin: 40 }

        Column {
            Repeater {
                model: list.rows.length

                Item {
                    id: entry

                    required property int index
                    readonly property var row: list.rows[index]

                    width: scroll.availableWidth
                    height: 38

                    FittedLabel {
                        anchors { fill: parent; rightMargin: buttons.width }
                        horizontalAlignment: Text.AlignLeft
                        text: entry.row?.name ?? ""
                        size: Theme.fontSmall
                        color: ({ Hunter: Theme.moonlight, Morvane: Theme.danger })[entry.row?.side] ?? Theme.text
                    }

                    Row {
                        id: buttons
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: Theme.gapSmall

                        Repeater {
                            model: list.signs

                            EmblemButton {
                                required property string modelData

                                objectName: modelData + entry.index
                                diameter: 32
                                sign: modelData
                                onClicked: list.pressed(entry.index, sign)
                            }
                        }
                    }
                }
            }
        }
    }
}
