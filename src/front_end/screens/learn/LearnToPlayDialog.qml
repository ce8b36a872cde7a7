import QtQuick
import Crovask.FrontEnd

// Learn to play: three groups of lessons, and each group's list.
LearnToPlayDialogBase {
    id: learn

    anchors.fill: parent

    MenuPage {
        titleKey: learn.group < 0 ? "learn_title" : `learn_group_${learn.group}`
        defaultSelected: learn.group < 0 ? general : lessonList.itemAt(0)
        onBack: learn.OnBackPressed()

        Row {
            visible: learn.group < 0
            anchors.centerIn: parent
            spacing: 48

            Group { id: general; objectName: "learnGeneral"; group: 0; emblem: "compass"; tint: Theme.seaDeep }
            Group { objectName: "learnHunters"; group: 1; emblem: "pistol-gun"; tint: Theme.leather }
            Group { objectName: "learnMorvane"; group: 2; emblem: "evil-bat"; tint: Theme.blood }
        }

        Column {
            visible: learn.group >= 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            spacing: Theme.gap

            Repeater {
                id: lessonList

                model: learn.group >= 0 ? learn.lessons : []

                delegate: ZelvoButton {
                    id: entry

                    required property var modelData

                    objectName: "lesson_" + modelData.name
                    width: 900
                    height: 150
                    onClicked: learn.StartLesson(modelData.name)

                    OrnateFrame { anchors.fill: parent; blocksPointer: false; edge: entry.hovered || entry.focusShown ? Theme.goldBright : Theme.gold }
                    Medallion { id: seal; x: 28; anchors.verticalCenter: parent.verticalCenter; width: 96; emblem: entry.modelData.emblem; tint: Theme.seaDeep }

                    Column {
                        x: seal.x + seal.width + Theme.gapLarge
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - 120
                        spacing: Theme.gapSmall

                        Heading { width: parent.width; text: entry.modelData.title; size: Theme.fontHeading; horizontalAlignment: Text.AlignLeft }
                        Label { width: parent.width; text: entry.modelData.summary }
                    }

                    Label {
                        anchors { right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
                        visible: entry.modelData.done
                        key: "learn_done"
                        color: Theme.gold
                        font.italic: true
                    }

                    FocusRing {}
                }
            }
        }
    }

    component Group: ZelvoButton {
        id: button

        property int group
        property alias emblem: medallion.emblem
        property alias tint: medallion.tint

        width: 400
        height: 500
        onClicked: learn.OpenGroup(group)

        OrnateFrame { anchors.fill: parent; blocksPointer: false; edge: button.hovered || button.focusShown ? Theme.goldBright : Theme.gold }

        Column {
            x: 40
            y: 56
            width: parent.width - 2 * x
            spacing: Theme.gap

            Medallion { id: medallion; anchors.horizontalCenter: parent.horizontalCenter; width: 180 }
            Heading { width: parent.width; key: `learn_group_${button.group}`; size: Theme.fontHeading + 4 }
            Flourish { width: parent.width }
            Label { width: parent.width; key: `learn_group_${button.group}_about`; horizontalAlignment: Text.AlignHCenter }
        }

        FocusRing {}
    }
}
