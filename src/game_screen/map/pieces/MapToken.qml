import QtQuick
import Crovask.GameScreen

// A roadblock sits on its line. Other tokens lie at the shoulder of their location, where they hide neither its sign
// nor its name.
Item {
    id: token

    required property int kind
    property int slot: 0

    // By TokenType.
    readonly property var look: [
        {name: "", emblem: "", ground: Theme.panel, mark: Theme.paper},
        {name: "fog", emblem: "fog", ground: Qt.darker(Theme.moonlight, 1.9), mark: Theme.paperLight},
        {name: "consecrated", emblem: "angel-wings", ground: Theme.paperLight, mark: Theme.leather},
        {name: "roadblock", emblem: "barricade", ground: Theme.blood, mark: Theme.goldBright},
        {name: "storm", emblem: "lightning-storm", ground: Theme.panelLight, mark: Theme.highlight},
        {name: "heavenlyHost", emblem: "holy-grail", ground: Theme.highlight, mark: Theme.ink}
    ][kind]
    readonly property bool onLine: look.name === "roadblock"

    objectName: look.name + "Token"
    z: -slot

    MapRoundel {
        x: (token.onLine ? 0 : 25) + token.slot * 15 - width / 2
        y: (token.onLine ? 0 : -21) - token.slot * 3 - height / 2
        width: 28
        height: width
        colour: token.look.ground
        rim: token.look.mark
        emblem: token.look.emblem

        Behavior on x { NumberAnimation { duration: Theme.brisk } }
        NumberAnimation on scale { from: 2; to: 1; duration: Theme.slow; easing.type: Easing.OutBounce }
    }
}
