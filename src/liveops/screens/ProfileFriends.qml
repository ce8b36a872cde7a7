import QtQuick
import Crovask.FrontEnd

// His friends and the requests between him and others, or the search for a player by name.
ProfileFriendsBase {
    id: friends

    Heading {
        id: heading

        width: parent.width
        key: friends.showingList ? "sso_friend_list" : "sso_find_new_friend"
        size: Theme.fontHeading
    }

    Row {
        id: search

        anchors { top: heading.bottom; topMargin: Theme.gap; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.gap

        TextField {
            id: searchText

            objectName: "friendSearch"
            width: 520
            placeholderKey: friends.showingList ? "sso_search_friend_prompt" : "sso_search_new_friend_prompt"
            onTextChanged: friends.SearchInputChanged(text)
            onSubmitted: friends.Search(searchText.text)
        }
        Button { objectName: "searchFriends"; key: "sso_search"; interactable: !friends.searching; onClicked: friends.Search(searchText.text) }
        Button {
            objectName: "switchFriends"
            key: friends.showingList ? "sso_find_new_friend" : "sso_friend_list"
            onClicked: friends.SwitchContainers()
        }
    }

    // Each container starts with an empty search.
    Connections {
        target: friends
        function onShowingListChanged() { searchText.text = "" }
    }

    Label {
        id: errors

        anchors { top: search.bottom; topMargin: Theme.gapSmall }
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: text !== ""
        text: friends.searchErrors
        color: Theme.bloodBright
    }
    // So that a newcomer's empty search says what it is for.
    Label {
        anchors { top: search.bottom; topMargin: Theme.gapLarge }
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: !friends.showingList && !friends.searching && friends.searchErrors === "" && friends.searchResult.length === 0
        key: "sso_search_new_friend_hint"
        font.italic: true
    }

    ScrollView {
        id: list

        anchors { fill: parent; topMargin: heading.height + search.height + 2 * Theme.gap + (errors.visible ? errors.height : 0) }
        visible: !friends.failedToLoad

        Column {
            spacing: Theme.gapSmall

            Repeater {
                model: friends.showingList ? friends.rows : friends.searchResult

                Panel {
                    id: row

                    required property var modelData

                    width: list.availableWidth
                    height: 64
                    paper: true
                    shadowed: false
                    blocksPointer: false

                    Medallion {
                        id: seal

                        x: Theme.gap
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        emblem: face.visible ? "" : "hood"
                        tint: modelData.online ? Theme.blood : Theme.inkFaded

                        Image {
                            id: face

                            anchors { fill: parent; margins: 4 }
                            visible: source != ""
                            source: friends.avatars ? friends.avatars.pictures[row.modelData.avatar] || "" : ""
                            fillMode: Image.PreserveAspectFit
                            smooth: true
                        }
                    }
                    Column {
                        anchors { left: seal.right; leftMargin: Theme.gap; right: actions.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }

                        FittedLabel { width: parent.width; horizontalAlignment: Text.AlignLeft; text: modelData.name; size: Theme.fontLarge; color: Theme.ink }
                        FittedLabel {
                            width: parent.width
                            horizontalAlignment: Text.AlignLeft
                            text: modelData.status
                            color: modelData.gone || modelData.pending ? Theme.blood : modelData.online ? Theme.ink : Theme.inkFaded
                            font.italic: true
                        }
                    }
                    Row {
                        id: actions

                        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                        spacing: Theme.gapSmall

                        Button { objectName: "add_" + modelData.name; visible: !modelData.gone && modelData.buttons === "add"; interactable: !modelData.busy; key: "sso_friend_add"; onClicked: friends.SendFriendRequest(modelData.id) }
                        Button { objectName: "accept_" + modelData.name; visible: !modelData.gone && modelData.buttons === "acceptDecline"; interactable: !modelData.busy; primary: true; key: "sso_friend_accept"; onClicked: friends.AcceptFriendRequest(modelData.id) }
                        Button { objectName: "decline_" + modelData.name; visible: !modelData.gone && modelData.buttons === "acceptDecline"; interactable: !modelData.busy; key: "sso_friend_decline"; onClicked: friends.DeclineFriendRequest(modelData.id) }
                        Button { objectName: "remove_" + modelData.name; visible: !modelData.gone && modelData.confirmed; interactable: !modelData.busy; key: "sso_friend_remove"; onClicked: friends.RemoveFriend(modelData.id) }
                        Button { objectName: "gone_" + modelData.name; visible: modelData.gone; key: "ui_profile_close"; onClicked: friends.CloseFriendChangeErrorOverlay(modelData.id) }
                    }
                }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: Theme.gapLarge
        visible: friends.failedToLoad

        Label { width: parent.width; key: "sso_friends_failed_to_load"; horizontalAlignment: Text.AlignHCenter }
        Button { objectName: "reloadFriends"; anchors.horizontalCenter: parent.horizontalCenter; key: "sso_retry_login"; onClicked: friends.RetryFriendDownload() }
    }
}
