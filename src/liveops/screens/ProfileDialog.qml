import QtQuick
import Crovask.FrontEnd

ProfileDialogBase {
    id: profile

    anchors.fill: parent

    MenuPage {
        titleKey: "menu_profile"
        defaultSelected: accountButton
        onBack: profile.OnBackPressed()

        // Who he is.
        Panel {
            id: header

            width: parent.width
            height: 92

            Medallion {
                id: portrait

                x: Theme.gapLarge
                anchors.verticalCenter: parent.verticalCenter
                width: 72
                emblem: picture.visible ? "" : "hood"
                tint: Theme.blood

                Image {
                    id: picture

                    anchors { fill: parent; margins: 6 }
                    visible: source != ""
                    source: profile.avatars && profile.displayName !== "" ? profile.avatars.playerPicture : ""
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
            }

            Column {
                anchors { left: portrait.right; leftMargin: Theme.gapLarge; right: sections.left; verticalCenter: parent.verticalCenter }
                spacing: 2

                FittedLabel {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    size: Theme.fontHeading
                    color: Theme.goldBright
                    text: profile.headerName
                }
                FittedLabel {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    visible: text !== ""
                    text: profile.ranks && profile.displayName !== "" ? profile.ranks.selectedRank : ""
                    color: Theme.gold
                    font.italic: true
                }
            }

            Row {
                id: sections

                anchors { right: parent.right; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
                spacing: Theme.gap

                SectionButton { id: accountButton; objectName: "accountSection"; key: "ui_profile_my_account"; section: "account" }
                SectionButton { objectName: "friendsSection"; key: "ui_profile_friends"; section: "friends" }
                SectionButton { objectName: "leaderboardSection"; key: "ui_profile_leaderboard"; section: "leaderboard" }
                SectionButton { objectName: "challengesSection"; key: "ui_profile_achievements"; section: "challenges" }
            }
        }

        OrnateFrame {
            id: frame

            y: header.height + Theme.gapLarge
            width: parent.width
            height: parent.height - y

            // The account: for now, what this machine has counted.
            Item {
                id: account

                anchors { fill: parent; margins: frame.inset }
                visible: profile.section === "account"

                EmblemButton { id: previous; objectName: "previousPage"; visible: profile.statisticsShown; sign: "left"; diameter: 48; onClicked: profile.ChangeView(-1) }
                Heading {
                    anchors { left: previous.right; right: next.left; verticalCenter: previous.verticalCenter }
                    visible: profile.statisticsShown
                    text: profile.statisticsTitle
                    size: Theme.fontHeading
                }
                Label {
                    anchors { top: previous.bottom; horizontalCenter: parent.horizontalCenter }
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: profile.statisticsShown && text !== ""
                    text: profile.statisticsErrors
                    color: Theme.bloodBright
                    size: Theme.fontSmall
                }
                EmblemButton { id: next; objectName: "nextPage"; visible: profile.statisticsShown; anchors.right: parent.right; sign: "right"; diameter: 48; onClicked: profile.ChangeView(1) }

                // His account, while he has one and is not looking at his statistics.
                Column {
                    anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                    width: 900
                    spacing: Theme.gap
                    visible: !profile.statisticsShown

                    Heading { width: parent.width; text: profile.displayName; size: Theme.fontHeading }
                    Label { width: parent.width; text: profile.playerIdLine; color: Theme.textMuted; horizontalAlignment: Text.AlignHCenter }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.gap

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: profile.ranks !== null && profile.ranks.selectedRank !== ""
                            text: profile.ranks ? profile.ranks.selectedRank : ""
                            color: Theme.gold
                            font.italic: true
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !profile.ranks || profile.ranks.selectedRank === ""
                            key: "sso_no_rank"
                            color: Theme.textMuted
                            font.italic: true
                        }
                        Button { objectName: "changePicture"; key: "sso_change_avatar"; interactable: profile.avatars !== null && profile.avatars.avatars.length > 0; onClicked: profile.TogglePictureOverlay() }
                        Button { objectName: "changeRank"; key: "sso_change_rank"; interactable: profile.ranks !== null && profile.ranks.ranks.length > 0; onClicked: profile.ToggleRankModal() }
                    }
                    Label { width: parent.width; visible: text !== ""; text: profile.ranks ? profile.ranks.rankErrors : ""; color: Theme.bloodBright; horizontalAlignment: Text.AlignHCenter }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.gap

                        TextField { id: newName; objectName: "newDisplayName"; width: 460; placeholderKey: "sso_display_name"; onSubmitted: profile.ChangeDisplayNameButton(newName.text) }
                        Button { objectName: "changeDisplayName"; key: "sso_change_display_name"; onClicked: profile.ChangeDisplayNameButton(newName.text) }
                    }
                    Label { width: parent.width; visible: text !== ""; text: profile.changeNameErrors; color: Theme.bloodBright; horizontalAlignment: Text.AlignHCenter }
                }

                Row {
                    anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                    spacing: Theme.gapLarge
                    visible: profile.displayName !== ""

                    Button { objectName: "switchStatistics"; key: profile.statisticsShown ? "sso_stats_hide" : "sso_stats_show"; onClicked: profile.ToggleStatsView() }
                    Button { objectName: "deleteAccount"; visible: !profile.statisticsShown; key: "sso_delete_account"; onClicked: profile.ToggleDeleteAccountModal() }
                }

                ScrollView {
                    id: rows

                    visible: profile.statisticsShown
                    anchors { fill: parent; topMargin: previous.height + Theme.gapLarge; bottomMargin: profile.displayName !== "" ? Theme.controlHeight + Theme.gap : 0 }

                    Grid {
                        columns: 2
                        columnSpacing: Theme.gapHuge
                        rowSpacing: Theme.gapSmall

                        Repeater {
                            model: profile.statisticsRows

                            Item {
                                required property var modelData

                                width: (rows.availableWidth - Theme.gapHuge) / 2
                                height: Theme.fontLarge + Theme.gap

                                FittedLabel {
                                    anchors { left: parent.left; right: count.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                                    horizontalAlignment: Text.AlignLeft
                                    text: modelData.name
                                }
                                Label {
                                    id: count

                                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                    text: modelData.value
                                    color: Theme.goldBright
                                    font.bold: true
                                }
                                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }
                            }
                        }
                    }
                }
            }

            ProfileFriends {
                anchors { fill: parent; margins: frame.inset }
                avatars: profile.avatars
                active: profile.section === "friends"
            }

            // The best players at one statistic.
            ProfileLeaderboardBase {
                id: board

                anchors { fill: parent; margins: frame.inset }
                active: profile.section === "leaderboard"
                avatars: profile.avatars

                EmblemButton { id: previousStat; objectName: "previousStat"; sign: "left"; diameter: 48; interactable: board.canStep; onClicked: board.StatArrowClicked(-1) }
                Heading {
                    anchors { left: previousStat.right; right: nextStat.left; verticalCenter: previousStat.verticalCenter }
                    text: board.statTitle
                    size: Theme.fontHeading
                }
                EmblemButton { id: nextStat; objectName: "nextStat"; anchors.right: search.left; anchors.rightMargin: Theme.gapLarge; sign: "right"; diameter: 48; interactable: board.canStep; onClicked: board.StatArrowClicked(1) }
                Row {
                    id: search

                    anchors { right: parent.right; verticalCenter: previousStat.verticalCenter }
                    spacing: Theme.gapSmall

                    TextField { id: statSearch; objectName: "statSearch"; width: 260; placeholderKey: "sso_search_statistic_prompt"; onSubmitted: board.OnSearchButtonClicked(statSearch.text) }
                    EmblemButton { objectName: "searchStat"; emblem: "magnifying-glass"; diameter: 48; interactable: board.canStep; onClicked: board.OnSearchButtonClicked(statSearch.text) }
                }

                Label {
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: text !== ""
                    text: board.errorText
                }
                Label {
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: board.errorText === "" && !board.loading && (board.noStatFound || board.rows.length === 0)
                    key: board.noStatFound ? "sso_no_statistic_found" : "sso_no_scores"
                }
                ScrollView {
                    id: boardScroll

                    anchors { fill: parent; topMargin: previousStat.height + Theme.gapLarge }
                    visible: board.errorText === ""

                    Column {
                        spacing: Theme.gapSmall

                        Repeater {
                            model: board.rows

                            Panel {
                                required property var modelData

                                width: boardScroll.availableWidth
                                height: 56
                                paper: !modelData.self
                                shadowed: false
                                blocksPointer: false

                                Label { x: Theme.gapLarge; width: 64; anchors.verticalCenter: parent.verticalCenter; text: modelData.position; color: Theme.blood; font.bold: true }
                                Medallion {
                                    id: face

                                    x: Theme.gapLarge + 64
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 44
                                    emblem: facePicture.visible ? "" : "hood"
                                    tint: modelData.self ? Theme.blood : Theme.inkFaded

                                    Image {
                                        id: facePicture

                                        anchors { fill: parent; margins: 4 }
                                        visible: source != ""
                                        source: board.avatars ? board.avatars.pictures[modelData.avatar] || "" : ""
                                        fillMode: Image.PreserveAspectFit
                                        smooth: true
                                    }
                                }
                                FittedLabel {
                                    anchors { left: face.right; leftMargin: Theme.gap; right: score.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                                    horizontalAlignment: Text.AlignLeft
                                    text: modelData.name
                                    size: Theme.fontLarge
                                    color: modelData.self ? Theme.goldBright : Theme.ink
                                }
                                Label {
                                    id: score

                                    anchors { right: parent.right; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
                                    text: modelData.score
                                    color: modelData.self ? Theme.goldBright : Theme.ink
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
            }

            // The challenges of the day, the week and the month, or those that last.
            Item {
                anchors { fill: parent; margins: frame.inset }
                visible: profile.section === "challenges"

                Heading {
                    id: challengesTitle

                    width: parent.width
                    key: profile.showingPersistentChallenges ? "sso_profile_challenges" : "sso_timed_challenges"
                    size: Theme.fontHeading
                }
                Button {
                    objectName: "clearAchievements"
                    anchors { left: parent.left; verticalCenter: challengesTitle.verticalCenter }
                    visible: profile.canClearAchievements
                    key: "ui_profile_clear_achievements"
                    onClicked: profile.ClearAchievements()
                }
                Button {
                    objectName: "switchChallenges"
                    anchors { right: parent.right; verticalCenter: challengesTitle.verticalCenter }
                    key: profile.showingPersistentChallenges ? "sso_timed_challenges" : "sso_profile_challenges"
                    onClicked: profile.SwitchChallengesView()
                }
                Label {
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: text !== ""
                    text: profile.challenges ? profile.challenges.challengeErrors : ""
                }
                Label {
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: challengeList.count === 0 && (!profile.challenges || profile.challenges.challengeErrors === "")
                    key: "sso_no_challenges"
                }
                ScrollView {
                    id: challengeScroll

                    anchors { fill: parent; topMargin: challengesTitle.height + Theme.gapLarge }

                    Column {
                        spacing: Theme.gap

                        Repeater {
                            id: challengeList

                            model: !profile.challenges ? [] : profile.showingPersistentChallenges ? profile.challenges.persistentRows : profile.challenges.timedRows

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

            ProfileLoginForm {
                id: loginForm

                anchors { fill: parent; margins: frame.inset }
                active: profile.section === "login" && profile.signedIn
                signIn: profile.signIn
            }

            // With no connection to the server there is only the way to try again.
            Column {
                anchors.centerIn: parent
                width: 760
                spacing: Theme.gapLarge
                visible: profile.section === "login" && !profile.signedIn

                Heading { width: parent.width; key: "sso_failed_to_login"; size: Theme.fontHeading }
                Label { width: parent.width; key: "sso_failed_to_login_description"; horizontalAlignment: Text.AlignHCenter }
                Button {
                    objectName: "retrySignIn"
                    anchors.horizontalCenter: parent.horizontalCenter
                    key: "sso_retry_login"
                    primary: true
                    interactable: profile.canRetrySignIn
                    onClicked: profile.RetrySignIn()
                }
            }
        }
    }

    // Before any section, while he has no account.
    ModalScope {
        anchors.fill: parent
        active: profile.upsellShown
        defaultSelected: acceptUpsell

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 760
            height: contentTop + upsell.height + inset
            titleKey: "sso_upsell_title"

            Column {
                id: upsell

                x: 64
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gapLarge

                Label { width: parent.width; key: "sso_upsell_description"; horizontalAlignment: Text.AlignHCenter }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gapLarge

                    Button { objectName: "declineUpsell"; key: "sso_upsell_decline"; sound: "cancel"; onClicked: profile.DeclineUpsell() }
                    Button { id: acceptUpsell; objectName: "acceptUpsell"; key: "sso_upsell_accept"; primary: true; onClicked: profile.AcceptUpsell() }
                }
            }
        }
    }

    // After a login to an account that has no name yet.
    ModalScope {
        anchors.fill: parent
        active: loginForm.namePromptShown
        defaultSelected: promptName

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 760
            height: contentTop + prompt.height + inset
            titleKey: "sso_choose_display_name"

            Column {
                id: prompt

                x: 64
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gapLarge

                TextField { id: promptName; objectName: "promptName"; width: parent.width; text: loginForm.drawnName; onSubmitted: loginForm.SubmitDisplayName(promptName.text) }
                Label { width: parent.width; visible: text !== ""; text: loginForm.namePromptErrors; color: Theme.bloodBright; horizontalAlignment: Text.AlignHCenter }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gapLarge

                    Button { objectName: "randomName"; key: "sso_random_display_name"; onClicked: loginForm.DrawRandomName() }
                    Button { objectName: "submitName"; key: "ui_input_confirm"; primary: true; onClicked: loginForm.SubmitDisplayName(promptName.text) }
                }
            }
        }
    }

    // Choosing his picture among those that the title offers.
    ModalScope {
        id: pictureOverlay

        property string chosen

        anchors.fill: parent
        active: profile.pictureOverlayShown
        // Opens on the picture in use, which is not one to confirm again.
        onActiveChanged: chosen = active && profile.avatars ? profile.avatars.playerAddress : ""

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 760
            height: Math.min(640, contentTop + pictureColumn.height + inset)
            titleKey: "sso_change_avatar"

            Column {
                id: pictureColumn

                x: 64
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gapLarge

                Grid {
                    anchors.horizontalCenter: parent.horizontalCenter
                    columns: 5
                    spacing: Theme.gap

                    Repeater {
                        model: profile.avatars ? profile.avatars.avatars : []

                        EmblemButton {
                            required property var modelData
                            required property int index

                            objectName: "avatar" + index
                            diameter: 96
                            checked: pictureOverlay.chosen === modelData.address
                            onClicked: pictureOverlay.chosen = modelData.address

                            Image {
                                anchors { fill: parent; margins: 12 }
                                source: parent.modelData.picture
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                            }
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gapLarge

                    Button { key: "ui_input_cancel"; sound: "cancel"; onClicked: profile.TogglePictureOverlay() }
                    Button {
                        objectName: "confirmPicture"
                        key: "ui_input_confirm"
                        primary: true
                        interactable: profile.avatars !== null && pictureOverlay.chosen !== "" && pictureOverlay.chosen !== profile.avatars.playerAddress
                        onClicked: { profile.avatars.ChooseAvatar(pictureOverlay.chosen); profile.TogglePictureOverlay() }
                    }
                }
            }
        }
    }

    // Choosing among the ranks he owns.
    ModalScope {
        id: rankOverlay

        // Nothing at first, so Confirm waits for a rank of his; then the last he chose, at every opening.
        property string chosen

        anchors.fill: parent
        active: profile.rankOverlayShown

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 760
            height: Math.min(640, contentTop + rankColumn.height + inset)
            titleKey: "sso_change_rank"

            Column {
                id: rankColumn

                x: 64
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gap

                Repeater {
                    model: profile.ranks ? profile.ranks.ranks : []

                    Button {
                        required property var modelData

                        width: parent.width
                        text: modelData.name
                        emblem: modelData.unlocked ? "" : "padlock"
                        interactable: modelData.unlocked
                        primary: rankOverlay.chosen === modelData.id
                        onClicked: rankOverlay.chosen = modelData.id
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gapLarge

                    Button { key: "ui_input_cancel"; sound: "cancel"; onClicked: profile.ToggleRankModal() }
                    Button { objectName: "confirmRank"; key: "ui_input_confirm"; primary: true; interactable: profile.ranks !== null && profile.ranks.MayChoose(rankOverlay.chosen); onClicked: profile.ConfirmRankSelection(rankOverlay.chosen) }
                }
            }
        }
    }

    // Asking for the account to be deleted, by mail.
    ModalScope {
        anchors.fill: parent
        active: profile.deleteAccountShown

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 760
            height: contentTop + deletion.height + inset
            titleKey: "sso_delete_account"

            Column {
                id: deletion

                x: 64
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gapLarge

                Label { width: parent.width; key: "sso_delete_account_request"; horizontalAlignment: Text.AlignHCenter }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gapLarge

                    Button { objectName: "keepAccount"; key: "ui_input_cancel"; sound: "cancel"; onClicked: profile.ToggleDeleteAccountModal() }
                    Button { objectName: "mailDeletion"; key: "sso_delete_account_send"; primary: true; onClicked: profile.OpenDeleteAccountEmail() }
                }
            }
        }
    }

    // A sign-in that the server refused, or could not hear.
    ModalScope {
        anchors.fill: parent
        active: profile.failedToLoginMessage !== ""

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 760
            height: contentTop + failure.height + inset
            titleKey: "sso_failed_to_login"

            Column {
                id: failure

                x: 64
                y: parent.contentTop
                width: parent.width - 2 * x
                spacing: Theme.gapLarge

                Label { width: parent.width; text: profile.failedToLoginMessage; horizontalAlignment: Text.AlignHCenter }
                Button { objectName: "closeFailedToLogin"; anchors.horizontalCenter: parent.horizontalCenter; key: "ui_profile_close"; onClicked: profile.CloseFailedToLoginModal() }
            }
        }
    }

    component SectionButton: Button {
        required property string section

        width: 220
        primary: profile.section === section
        onClicked: profile.CheckUpsellBeforeDialogSwitch(section)
    }
}
