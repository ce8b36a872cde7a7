import QtQuick
import Crovask.FrontEnd

ResultsFocusedStatSwitch {
    id: highlights

    height: 216

    focusedStatPool: [
        FocusedStat { statKey: "DistanceTravelled"; icon: "compass" },
        FocusedStat { statKey: "CombatCount"; icon: "crossed-swords" },
        FocusedStat { statKey: "TotalMoves"; icon: "footprint" },
        FocusedStat { statKey: "TotalDamageDealt"; icon: "bleeding-wound" },
        FocusedStat { statKey: "HuntersTotalCardsPlayed"; icon: "scroll-unfurled"; statType: FocusedStat.Hunter },
        FocusedStat { statKey: "HuntersTicketsReserved"; icon: "steam-locomotive"; statType: FocusedStat.Hunter },
        FocusedStat { statKey: "VampiresEncountered"; icon: "coffin"; statType: FocusedStat.Hunter },
        FocusedStat { statKey: "BiteCount"; icon: "fangs"; statType: FocusedStat.Morvane },
        FocusedStat { statKey: "MorvaneTotalKills"; icon: "tombstone"; statType: FocusedStat.Morvane },
        FocusedStat { statKey: "VampiresMatured"; icon: "bat"; statType: FocusedStat.Morvane }
    ]

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20

        Repeater {
            model: highlights.chosen

            Panel {
                id: slot

                required property FocusedStat modelData

                width: 260
                height: highlights.height

                StatisticController { id: statistic; statisticKey: slot.modelData.statKey }

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.gap

                    Medallion { anchors.horizontalCenter: parent.horizontalCenter; width: 92; emblem: slot.modelData.icon; tint: Theme.blood }
                    FittedLabel { width: parent.width; topPadding: Theme.gapSmall; text: statistic.statValue.toLocaleString(Qt.locale(), "f", 0); size: Theme.fontTitle; color: Theme.goldBright }
                    FittedLabel { width: parent.width; text: statistic.statName }
                }
            }
        }
    }
}
