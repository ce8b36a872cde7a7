import QtQuick
import Crovask.FrontEnd

// One game in progress: its picture, its name, and which seats people hold.
ZelvoButton {
    id: slot

    required property var entry
    property bool chosen
    readonly property bool lit: hovered || focusShown

    width: 452
    height: 206

    Panel {
        anchors.fill: parent
        blocksPointer: false
        color: slot.chosen ? Theme.bloodDark : slot.lit ? Theme.panelLight : Theme.panel
        edge: slot.chosen || slot.lit ? Theme.goldBright : Theme.goldDark
    }

    // A name too long for one line takes a second before it shrinks, so that the whole of it can be read. One longer
    // still ends in an ellipsis, and the note over the slot holds it whole.
    Label {
        id: title

        x: Theme.gap
        y: 4
        width: parent.width - 2 * x
        height: frame.y - y - 2
        text: slot.entry.title
        size: Theme.fontLarge - 2
        color: slot.chosen ? Theme.goldBright : Theme.text
        fontSizeMode: Text.Fit
        minimumPixelSize: 15
        lineHeight: 0.9
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Well {
        id: frame

        x: Theme.gap
        y: 48
        width: 250
        height: 142
        radius: 2

        Emblem { anchors.centerIn: parent; width: 88; height: 88; name: "treasure-map"; color: Theme.goldDark; visible: picture.status !== Image.Ready }
        Image { id: picture; anchors { fill: parent; margins: 2 } source: slot.entry.thumbnail; fillMode: Image.PreserveAspectCrop }
    }

    Column {
        anchors { left: frame.right; leftMargin: Theme.gap; verticalCenter: frame.verticalCenter }
        spacing: Theme.gapTiny

        Seats { seats: [0, 1, 2, 3] }
        Player { human: slot.entry.huntersHuman; bottomPadding: Theme.gapSmall }
        Seats { seats: [4] }
        Player { human: slot.entry.humans[4] }
    }

    FocusRing { radius: Theme.radius }
    Tooltip { text: title.truncated ? slot.entry.title : "" }

    component Seats: Row {
        property alias seats: seals.model

        spacing: 3

        Repeater {
            id: seals

            Medallion {
                required property int modelData

                width: 36
                seat: modelData
                opacity: slot.entry.humans[modelData] ? 1 : 0.45
            }
        }
    }

    component Player: Label {
        property bool human

        key: human ? "load_human" : "setup_computer"
        size: Theme.fontSmall
        color: human ? Theme.goldBright : Theme.textMuted
    }
}
