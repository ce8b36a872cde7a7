import QtQuick
import Crovask.FrontEnd

GameConfigDialogBase {
    id: setUp

    anchors.fill: parent
    seats: table
    freePlacementToggle: freePlacement
    rumourTokenToggle: rumours
    lairsToggle: lairs
    powerCardParentToggle: allPowers
    powerCardToggles: [hide, wolfForm, misdirect, darkCall, feed]

    MenuPage {
        titleKey: "setup_title"
        defaultSelected: table.nobodyPlays ? table.firstControl : startGame
        onBack: setUp.OnBackPressed()

        actions: Button {
            id: startGame

            width: 300
            key: table.nobodyPlays ? "setup_watch" : "setup_start"
            sound: "confirm"
            primary: !table.nobodyPlays
            onClicked: setUp.OnPlayButton()
        }

        SeatTable { id: table }

        Panel {
            anchors { top: table.bottom; topMargin: 20; bottom: parent.bottom }
            width: parent.width
            edge: Theme.goldDark

            Grid {
                anchors.centerIn: parent
                columns: 5
                columnSpacing: Theme.gapLarge
                rowSpacing: Theme.gapTiny
                verticalItemAlignment: Grid.AlignVCenter

                Heading { leftPadding: Theme.gap; key: "setup_rules"; size: Theme.fontLarge }
                Rule { id: freePlacement; key: "setup_free_placement"; noteKey: "setup_free_placement_note" }
                Rule { id: rumours; key: "setup_rumours"; noteKey: "setup_rumours_note" }
                Rule { id: lairs; key: "advanced_rules_lairs"; noteKey: "setup_lairs_note" }
                Rule { id: allPowers; key: "setup_powers"; noteKey: "setup_powers_note" }
                Power { id: hide; card: "Hide" }
                Power { id: wolfForm; card: "Wolf Form" }
                Power { id: misdirect; card: "Misdirect" }
                Power { id: darkCall; card: "Dark Call" }
                Power { id: feed; card: "Feed" }
            }
        }

        FittedLabel {
            x: 184
            y: parent.height + 22
            width: parent.width - x - startGame.width - Theme.gapLarge
            height: Theme.controlHeight
            key: table.huntersAreHuman ? table.morvaneIsHuman ? "setup_summary_both" : "setup_summary_hunters"
                                       : table.morvaneIsHuman ? "setup_summary_morvane" : "setup_summary_nobody"
            size: Theme.fontLarge - 2
            color: Theme.goldBright
            font.italic: true
        }
    }

    component Rule: Toggle {
        property alias noteKey: note.key

        width: 258

        Label { id: note; opacity: 0 }
        Tooltip { text: note.text }
    }

    component Power: Rule {
        property string card

        key: `power_card_name_${card}`
        noteKey: `card_desc_${card}`
    }
}
