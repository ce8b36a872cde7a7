import QtQuick
import Crovask.FrontEnd

LeaderboardDialogBase {
    id: leaderboard

    // The hunts of legend: the days that each took, and the city where it ended.
    readonly property var hunts: [
        ["Lady Isaude Verrin", 6, "Vienna"], ["Col. Ambrose Thale", 7, "Paris"], ["Sister Ildreth", 8, "Rome"],
        ["Bertram Ashcombe", 9, "London"], ["Dr. Mirela Sandu", 10, "Belgrade"], ["Oswin Smith", 11, "Berlin"],
        ["Insp. Lucien Faure", 12, "Bordeaux"], ["Tobias Quillane", 13, "Turin"], ["Mme. Odile Brancourt", 14, "Madrid"],
        ["Father Anselm Kroy", 15, "Prague"], ["Capt. Ines Valdera", 16, "Oporto"], ["Prof. Emil Norrgard", 17, "Bremen"],
        ["Miss Harriet Coyle", 18, "Dublin"], ["Baron Tibor Halasz", 19, "Odessa"], ["Old Piet Vermaas", 21, "Antwerp"]
    ]

    anchors.fill: parent
    scrollRect: list

    MenuPage {
        titleKey: "menu_leaderboard"
        defaultSelected: down
        onBack: leaderboard.OnBackPressed()

        OrnateFrame {
            id: frame

            anchors.centerIn: parent
            width: 960
            height: parent.height

            Label {
                y: 36
                width: parent.width
                key: "leaderboard_subtitle"
                color: Theme.gold
                font.italic: true
                horizontalAlignment: Text.AlignHCenter
            }

            ScrollView {
                id: list

                anchors { fill: parent; margins: frame.inset; topMargin: 76; rightMargin: frame.inset + 64 }

                Column {
                    spacing: Theme.gapSmall

                    Repeater {
                        model: leaderboard.scoreCardCount

                        LeaderboardScoreCard {
                            required property int index

                            width: list.availableWidth
                            hunt: leaderboard.hunts[index]
                            rank: leaderboard.RankBadge(index)
                            cogRotation: leaderboard.cogRotation
                        }
                    }
                }
            }

            Arrow { id: up; anchors.top: list.top; sign: "up"; onClicked: leaderboard.SliderUpButtonPressed() }
            Arrow { id: down; anchors.bottom: list.bottom; sign: "down"; onClicked: leaderboard.SliderDownButtonPressed() }
        }
    }

    component Arrow: EmblemButton {
        anchors { left: list.right; leftMargin: Theme.gapSmall }
        diameter: 48
    }
}
