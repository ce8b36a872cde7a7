import QtQuick
import Crovask.UiToolkit

// A row of tabs, one for each of the `options`. It is one stop for keys and pads; the page buttons turn it from anywhere.
SelectorBase {
    id: tabs

    implicitWidth: 200 * options.length
    implicitHeight: Theme.controlHeight
    turnsWithPages: true

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }

    Repeater {
        model: tabs.options

        ZelvoButton {
            id: tab

            required property int index
            required property string modelData
            readonly property bool current: index === tabs.value

            x: index * width
            width: tabs.width / tabs.options.length
            height: tabs.height
            navigation: Selectable.None
            selectOnHover: false
            sound: ""
            onClicked: tabs.Choose(index)

            Rectangle {
                anchors.fill: parent
                opacity: tab.current ? 1 : tab.hovered ? 0.4 : 0
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.alpha(Theme.blood, 0) }
                    GradientStop { position: 1; color: Qt.alpha(Theme.blood, 0.7) }
                }

                Behavior on opacity { NumberAnimation { duration: Theme.quick } }

                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: Theme.gold }
                Lozenge { anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.bottom; verticalCenterOffset: -1 } }
            }

            FittedLabel {
                anchors { fill: parent; margins: Theme.gapSmall }
                text: tab.modelData
                size: Theme.fontLarge
                font.capitalization: Font.SmallCaps
                color: tab.current ? Theme.goldBright : tab.hovered ? Theme.text : Theme.textMuted
            }

            FocusRing { control: tabs; anchors.margins: 4; visible: tabs.focusShown && tab.current }
        }
    }
}
