import QtQuick
import Crovask.FrontEnd

// The server's news, over the menu, until it is closed.
LiveOpsNewsModalBase {
    id: news

    anchors.fill: parent

    ModalScope {
        anchors.fill: parent
        active: news.shown
        defaultSelected: close

        Scrim {}

        OrnateFrame {
            anchors.centerIn: parent
            width: 1000
            height: 640
            titleKey: "sso_news_title"

            ScrollView {
                id: pages

                anchors { fill: parent; margins: parent.inset; topMargin: parent.contentTop; bottomMargin: parent.inset + Theme.controlHeight + Theme.gap }

                Column {
                    spacing: Theme.gapLarge

                    Repeater {
                        model: news.articles

                        Row {
                            required property var modelData

                            width: pages.availableWidth
                            spacing: Theme.gapLarge

                            Item {
                                width: 220
                                height: 150

                                Image {
                                    anchors.fill: parent
                                    visible: modelData.picture !== ""
                                    source: modelData.picture
                                    fillMode: Image.PreserveAspectFit
                                    smooth: true
                                }
                                Emblem {
                                    anchors.centerIn: parent
                                    width: 96
                                    height: width
                                    visible: modelData.picture === ""
                                    name: "scroll-unfurled"
                                    color: modelData.loading ? Theme.textMuted : Theme.goldDark
                                }
                            }
                            Column {
                                width: parent.width - 220 - Theme.gapLarge
                                spacing: Theme.gapSmall

                                Label { width: parent.width; text: modelData.title; size: Theme.fontLarge; color: Theme.goldBright }
                                Label { width: parent.width; text: modelData.description }
                            }
                        }
                    }
                }
            }

            Button {
                id: close

                objectName: "closeNews"
                anchors { bottom: parent.bottom; bottomMargin: parent.inset; horizontalCenter: parent.horizontalCenter }
                key: "ui_profile_close"
                onClicked: news.CloseModal()
            }
        }
    }
}
