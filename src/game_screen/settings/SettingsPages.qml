import QtQuick
import Crovask.GameScreen

// Every setting, on three tabs: for the main menu and for the pause menu.
Item {
    id: pages

    readonly property Selectable firstControl: tabs
    // A fourth tab that the main menu adds, with the title of that key.
    property Component extraPage: null
    property string extraPageKey

    implicitWidth: 760
    implicitHeight: 530

    KeyedTabs {
        id: tabs
        width: parent.width
        keys: ["settings_tab_general", "settings_tab_table", "settings_tab_confirmations"].concat(pages.extraPage ? [pages.extraPageKey] : [])
    }

    Page {
        index: 0

        MusicSlider { width: parent.width }
        SFXSlider { width: parent.width }
        LanguageSelector { width: parent.width }
        DisplaySettings { width: parent.width }
        FramerateSettings { width: parent.width }
    }

    Page {
        index: 1

        MapLabels { prefKey: "CityNames"; defaultValue: 1; choices: ["never", "printed", "plated"] }
        MapLabels { prefKey: "CityNumbers"; defaultValue: 1 }
        MapLabels { prefKey: "SeaNames"; defaultValue: 2 }
        Switch { prefKey: "CameraSetting"; defaultValue: false }
        Switch { prefKey: "AIChat" }
    }

    Page {
        index: 2
        spacing: 0

        Toggle {
            id: confirmActions

            width: parent.width
            key: "settings_ConfirmActions"

            ConfirmActionToggleController {
                toggle: confirmActions
                childToggles: [start, move, pass, ticket, rest, search, supply, trade].map(row => row.controller)
            }
        }

        Confirmation { id: start; prefKey: "ConfirmStartingLocation" }
        Confirmation { id: move; prefKey: "ConfirmCharacterMovement" }
        Confirmation { id: pass; prefKey: "ConfirmPass" }
        Confirmation { id: ticket; prefKey: "ConfirmReserveTicket" }
        Confirmation { id: rest; prefKey: "ConfirmRest" }
        Confirmation { id: search; prefKey: "ConfirmSearch" }
        Confirmation { id: supply; prefKey: "ConfirmSupply" }
        Confirmation { id: trade; prefKey: "ConfirmTrade" }
    }

    Page {
        index: 3

        Loader { width: parent.width; active: pages.extraPage !== null && tabs.value === 3; sourceComponent: pages.extraPage }
    }

    component Page: Column {
        property int index

        y: tabs.height + Theme.gap
        width: pages.width
        spacing: Theme.gapTiny
        visible: tabs.value === index
    }

    component Switch: SettingsToggle {
        objectName: prefKey
        width: parent.width
        key: `settings_${prefKey}`
    }

    component Confirmation: Switch {
        x: Theme.gapHuge
        width: parent.width - x
        height: 50
    }

    component MapLabels: Selector {
        id: labels

        property string prefKey
        property int defaultValue
        property var choices: ["never", "highlighted", "always"]

        objectName: prefKey
        width: parent.width
        key: `settings_${prefKey}`

        MapLabelSelectorController {
            selector: labels
            prefKey: labels.prefKey
            defaultValue: labels.defaultValue
            optionKeys: labels.choices.map(choice => `settings_labels_${choice}`)
        }
    }
}
