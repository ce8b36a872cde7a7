import QtQuick
import Crovask.FrontEnd

// The ways into a game.
MenuDialog {
    id: gameMode

    // Behind the online button.
    property ConnectToLobbyAndTransition connector

    signal localGameChosen()

    anchors.fill: parent
    onActiveChanged: rules.active = false

    MenuPage {
        active: !rules.active
        titleKey: "mode_title"
        defaultSelected: localGame
        onBack: gameMode.OnBackPressed()

        Row {
            anchors.centerIn: parent
            spacing: 40

            Mode { id: localGame; topic: "local"; emblem: "evil-bat"; tint: Theme.blood; onClicked: gameMode.localGameChosen() }
            Mode {
                id: onlineGame
                objectName: "onlineGame"
                topic: "online"
                emblem: "world"
                tint: Theme.leather
                visible: gameMode.connector !== null
                interactable: gameMode.connector !== null && gameMode.connector.usable
                onClicked: gameMode.connector.OnClick()
            }
            Mode { id: howToPlay; topic: "rules"; emblem: "open-book"; tint: Theme.seaDeep; onClicked: rules.active = true }
        }
    }

    WelcomePanel { id: rules; onBegun: gameMode.localGameChosen() }

    ConnectingPanel { connector: gameMode.connector }

    component Mode: ZelvoButton {
        id: mode

        property string topic
        property alias emblem: seal.emblem
        property alias tint: seal.tint
        readonly property bool lit: hovered || focusShown

        width: 400
        height: 540
        scale: pressed ? 0.99 : lit ? 1.025 : 1

        Behavior on scale { NumberAnimation { duration: Theme.quick } }

        OrnateFrame { anchors.fill: parent; blocksPointer: false; edge: mode.lit ? Theme.goldBright : Theme.gold }

        Column {
            x: 44
            y: 64
            width: parent.width - 2 * x
            spacing: Theme.gap

            Medallion { id: seal; anchors.horizontalCenter: parent.horizontalCenter; width: 200 }
            Heading { width: parent.width; topPadding: Theme.gapSmall; key: `mode_${mode.topic}_title`; size: Theme.fontHeading + 6 }
            Flourish { width: parent.width }
            Label { width: parent.width; key: `mode_${mode.topic}`; horizontalAlignment: Text.AlignHCenter }
        }

        FocusRing {}
    }
}
