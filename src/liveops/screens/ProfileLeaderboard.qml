import QtQuick
import Crovask.FrontEnd

// The best players at one statistic.
ProfileLeaderboardBase {
    id: board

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
    Label {
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: board.errorText === "" && board.loading && board.rows.length === 0
        key: "sso_scores_loading"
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
