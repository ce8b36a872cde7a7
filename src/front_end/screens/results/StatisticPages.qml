import QtQuick
import Crovask.FrontEnd

TabbedContentController {
    id: pages

    height: 340
    contentViews: [game, hunters, morvane, lifetime]

    OrnateFrame { id: frame; anchors.fill: parent; titleKey: pages.title }

    Turn { id: previousPage; x: 72; sign: "left"; step: -1; action: "PreviousPage" }
    Turn { id: nextPage; x: parent.width - 72 - width; sign: "right"; step: 1; action: "NextPage" }

    Page {
        id: game

        objectName: "results_page_game"
        keys: ["TotalMoves", "DistanceTravelled", "CombatCount", "TotalDamageDealt", "SelfDamageDealt"]
    }

    Page {
        id: hunters

        objectName: "results_page_hunters"
        keys: ["HuntersDamageGiven", "HuntersTotalCardsPlayed", "HuntersTicketsReserved", "HuntersDistanceTravelled",
               "VampiresEncountered", "HuntersTotalTimesBitten", "HuntersTotalDeaths", "HuntersHospitalVisitsCount"]
    }

    Page {
        id: morvane

        objectName: "results_page_morvane"
        keys: ["BiteCount", "MorvaneTotalKills", "VampiresMatured", "MorvaneTotalCardsPlayed", "MorvaneRevealCount",
               "MorvaneDistanceTravelled"]
    }

    Page {
        id: lifetime

        objectName: "results_page_lifetime"
        statType: StatisticController.General
        keys: ["TotalWins", "TotalLosses", "HuntersVictories", "MorvaneVictories", "CombatCount", "TotalDamageDealt",
               "TotalMoves", "DistanceTravelled"]
    }

    Label {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 26 }
        key: "results_note"
        size: Theme.fontSmall
        color: Theme.textMuted
        font.italic: true
    }

    component Turn: EmblemButton {
        id: turn

        property int step
        property string action

        y: 30
        diameter: 46
        onClicked: pages.ChangeContentView(step)

        DialogShortcut { action: turn.action; onTriggered: turn.Click() }
    }

    component Page: Grid {
        id: page

        property alias keys: rows.model
        property int statType: StatisticController.Game

        x: 48
        y: frame.contentTop
        columns: 2
        columnSpacing: Theme.gapHuge

        Repeater {
            id: rows

            StatisticController {
                id: row

                required property string modelData

                width: (pages.width - 2 * page.x - page.columnSpacing) / 2
                height: 44
                statisticKey: modelData
                statType: page.statType

                FittedLabel { anchors { fill: parent; rightMargin: figure.width + Theme.gapSmall } text: row.statName; horizontalAlignment: Text.AlignLeft }

                Label {
                    id: figure

                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: row.statValue.toLocaleString(Qt.locale(), "f", 0)
                    size: Theme.fontLarge
                    color: Theme.goldBright
                }

                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }
            }
        }
    }
}
