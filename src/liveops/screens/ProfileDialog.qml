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
                    Button { objectName: "logOut"; key: "sso_log_out"; onClicked: profile.ToggleLogOutModal() }
                }

                // A guest: what an account would give him, and the way to one.
                Row {
                    id: guestOffer

                    anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                    spacing: Theme.gapLarge
                    visible: profile.signedIn && profile.displayName === ""

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, account.width - register.width - guestOffer.spacing)
                        key: "sso_guest_description"
                        color: Theme.textMuted
                        font.italic: true
                    }
                    Button { id: register; objectName: "guestRegister"; key: "ui_profile_register"; primary: true; onClicked: profile.Register() }
                }

                ScrollView {
                    id: rows

                    visible: profile.statisticsShown
                    anchors { fill: parent; topMargin: previous.height + Theme.gapLarge; bottomMargin: profile.displayName !== "" || guestOffer.visible ? Theme.controlHeight + Theme.gap : 0 }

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

            ProfileLeaderboard {
                anchors { fill: parent; margins: frame.inset }
                active: profile.section === "leaderboard"
                avatars: profile.avatars
            }

            ProfileChallenges {
                anchors { fill: parent; margins: frame.inset }
                visible: profile.section === "challenges"
                dialog: profile
            }

            ProfileLoginForm {
                id: loginForm

                anchors { fill: parent; margins: frame.inset }
                active: profile.section === "login" && profile.signedIn
                signIn: profile.signIn

                // The form has done its work: the account is his, and what he came for is shown.
                onNewUserLogin: profile.ShowSignedInAccount()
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
    MenuOverlay {
        active: profile.upsellShown
        defaultSelected: acceptUpsell
        titleKey: "sso_upsell_title"

        Label { width: parent.width; key: "sso_upsell_description"; horizontalAlignment: Text.AlignHCenter }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gapLarge

            Button { objectName: "declineUpsell"; key: "sso_upsell_decline"; sound: "cancel"; onClicked: profile.DeclineUpsell() }
            Button { id: acceptUpsell; objectName: "acceptUpsell"; key: "sso_upsell_accept"; primary: true; onClicked: profile.AcceptUpsell() }
        }
    }

    // After a login to an account that has no name yet.
    MenuOverlay {
        active: loginForm.namePromptShown
        defaultSelected: promptName
        titleKey: "sso_choose_display_name"

        TextField { id: promptName; objectName: "promptName"; width: parent.width; text: loginForm.drawnName; onSubmitted: loginForm.SubmitDisplayName(promptName.text) }
        Label { width: parent.width; visible: text !== ""; text: loginForm.namePromptErrors; color: Theme.bloodBright; horizontalAlignment: Text.AlignHCenter }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gapLarge

            Button { objectName: "randomName"; key: "sso_random_display_name"; onClicked: loginForm.DrawRandomName() }
            Button { objectName: "submitName"; key: "ui_input_confirm"; primary: true; onClicked: loginForm.SubmitDisplayName(promptName.text) }
        }
    }

    ProfilePictureOverlay { dialog: profile }
    ProfileRankOverlay { dialog: profile }
    ProfileDeletionOverlay { dialog: profile }

    // Before he logs out: this machine then plays as a new guest.
    MenuOverlay {
        active: profile.logOutShown
        defaultSelected: keepSignedIn
        titleKey: "sso_log_out"

        Label { width: parent.width; key: "sso_log_out_question"; horizontalAlignment: Text.AlignHCenter }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gapLarge

            Button { id: keepSignedIn; objectName: "stayLoggedIn"; key: "ui_input_cancel"; sound: "cancel"; onClicked: profile.ToggleLogOutModal() }
            Button { objectName: "confirmLogOut"; key: "sso_log_out"; primary: true; onClicked: profile.LogOut() }
        }
    }
    ProfileFailureOverlay { dialog: profile }

    component SectionButton: Button {
        required property string section

        width: 220
        primary: profile.section === section
        onClicked: profile.CheckUpsellBeforeDialogSwitch(section)
    }
}
