pragma Singleton
import QtQuick

// A late-Victorian atlas under lamplight. Every colour, face and measure of the game comes from here.
QtObject {
    readonly property color ink: "#2b1d16"
    readonly property color paper: "#e8dab7"
    readonly property color sea: "#7f9a98"
    readonly property color panel: "#1c1518"
    readonly property color gold: "#c9a45c"
    readonly property color blood: "#8c1c22"
    readonly property color night: "#0b080c"

    readonly property string serif: "Linux Libertine O"
    readonly property string sans: "Linux Biolinum O"
}
