import QtQuick
import Crovask.FrontEnd

// The challenges of the day, the week and the month, or those that last.
Item {
    required property ProfileDialogBase dialog

    Heading {
        id: challengesTitle

        width: parent.width
        key: dialog.showingPersistentChallenges ? "sso_profile_challenges" : "sso_timed_challenges"
        size: Theme.fontHeading
    }
    Button {
        objectName: "clearAchievements"
        anchors { left: parent.left; verticalCenter: challengesTitle.verticalCenter }
        visible: dialog.canClearAchievements
        key: "ui_profile_clear_achievements"
        onClicked: dialog.ClearAchievements()
    }
    Button {
        objectName: "switchChallenges"
        anchors { right: parent.right; verticalCenter: challengesTitle.verticalCenter }
        key: dialog.showingPersistentChallenges ? "sso_timed_challenges" : "sso_profile_challenges"
        onClicked: dialog.SwitchChallengesView()
    }
    Label {
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        text: dialog.challenges ? dialog.challenges.challengeErrors : ""
    }
    Label {
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: challengeList.count === 0 && (!dialog.challenges || dialog.challenges.challengeErrors === "")
        key: "sso_no_challenges"
    }
    ScrollView {
        id: challengeScroll

        anchors { fill: parent; topMargin: challengesTitle.height + Theme.gapLarge }

        Column {
            spacing: Theme.gap

            Repeater {
                id: challengeList

                model: !dialog.challenges ? [] : dialog.showingPersistentChallenges ? dialog.challenges.persistentRows : dialog.challenges.timedRows

                Panel {
                    required property var modelData

                    width: challengeScroll.availableWidth
                    height: 96
                    paper: true
                    shadowed: false
                    blocksPointer: false

                    Emblem {
                        id: seal

                        x: Theme.gap
                        anchors.verticalCenter: parent.verticalCenter
                        width: 56
                        height: width
                        name: "laurel-crown"
                        color: modelData.reached ? Theme.goldDark : Theme.paperDark
                    }
                    Column {
                        anchors { left: seal.right; leftMargin: Theme.gap; right: progress.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }

                        FittedLabel { width: parent.width; horizontalAlignment: Text.AlignLeft; text: modelData.title; size: Theme.fontLarge; color: Theme.ink }
                        FittedLabel { width: parent.width; horizontalAlignment: Text.AlignLeft; text: modelData.description; color: Theme.inkFaded; font.italic: true }
                    }
                    Column {
                        id: progress

                        anchors { right: parent.right; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
                        width: 360
                        spacing: 4

                        FittedLabel { width: parent.width; horizontalAlignment: Text.AlignRight; text: modelData.label; color: Theme.ink }
                        Rectangle {
                            width: parent.width
                            height: 10
                            color: Theme.paperDark
                            border.color: Theme.inkFaded

                            Rectangle { width: parent.width * Math.min(1, modelData.amount > 0 ? modelData.progress / modelData.amount : 0); height: parent.height; color: Theme.blood }
                        }
                        FittedLabel { width: parent.width; visible: modelData.timeLeft !== ""; horizontalAlignment: Text.AlignRight; text: modelData.timeLeft; color: Theme.blood; size: Theme.fontSmall }
                    }
                }
            }
        }
    }
}
