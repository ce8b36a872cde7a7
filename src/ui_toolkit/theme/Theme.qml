pragma Singleton
import QtQuick

// A late-Victorian atlas under lamplight. Every colour, face and measure of the game comes from here.
QtObject {
    // Materials.
    readonly property color ink: "#2b1d16"
    readonly property color inkFaded: "#6b5340"
    readonly property color paper: "#e8dab7"
    readonly property color paperLight: "#f5ecd3"
    readonly property color paperDark: "#cdb98c"
    readonly property color sea: "#7f9a98"
    readonly property color seaDeep: "#3f5f62"
    readonly property color leather: "#6e4a22"
    readonly property color night: "#0b080c"
    readonly property color panel: "#1c1518"
    readonly property color panelLight: "#2b2025"
    readonly property color raised: "#3d2d32"
    readonly property color well: "#110c0f"
    readonly property color gold: "#c9a45c"
    readonly property color goldBright: "#f3d98f"
    readonly property color goldDark: "#7d6335"
    readonly property color blood: "#8c1c22"
    readonly property color bloodBright: "#c9303a"
    readonly property color bloodDark: "#4f1016"
    readonly property color moonlight: "#a9bddc"

    // Meanings, on a dark ground.
    readonly property color text: paper
    readonly property color textMuted: "#a89a85"
    readonly property color textDisabled: "#6f6360"
    readonly property color good: "#7fb77e"
    readonly property color danger: "#e2565c"
    readonly property color highlight: "#f5c451"
    readonly property color focus: "#fff1c2"
    readonly property color line: Qt.alpha(gold, 0.3)
    readonly property color scrim: Qt.alpha(night, 0.72)
    readonly property color shadow: Qt.alpha(night, 0.16)
    readonly property real disabledOpacity: 0.4

    // By seat: Tressolin, Pelloway, Ostrevan, Quillane, Morvane. The emblems are those of their character sheets.
    readonly property var seatColors: ["#3b6ea8", "#3d8a58", "#7a55a0", "#c48528", "#8c1c22"]
    readonly property var seatEmblems: ["top-hat", "stethoscope", "spectacles", "quill-ink", "evil-bat"]

    function seatColor(seat: int): color { return seatColors[seat] ?? raised }
    function seatTextColor(seat: int): color { return Qt.tint(seatColor(seat), Qt.alpha(paperLight, 0.45)) }
    function seatEmblem(seat: int): string { return seatEmblems[seat] ?? "hood" }

    // The board: the washes of its regions, and the veil of light over it at Dawn, Day, Dusk, Night and in Morvane's phase.
    readonly property var regionTints: ["#d0727a", "#d9a635", "#7f8fc4", "#8fa84f", "#5aa58c", "#9a78a8", "#d4824a"]
    readonly property var phaseLights: ["#2ee58a86", "#00ffd9a0", "#409c4420", "#52141f52", "#52400a1e"]

    // Type. Sizes are in design units.
    readonly property string serif: "Linux Libertine O"
    readonly property string sans: "Linux Biolinum O"
    readonly property int fontTiny: 15
    readonly property int fontSmall: 18
    readonly property int fontBody: 22
    readonly property int fontLarge: 26
    readonly property int fontHeading: 34
    readonly property int fontTitle: 48
    readonly property int fontDisplay: 76

    // Measures.
    readonly property int gapTiny: 4
    readonly property int gapSmall: 8
    readonly property int gap: 16
    readonly property int gapLarge: 24
    readonly property int gapHuge: 40
    readonly property int screenMargin: 16
    readonly property int radiusSmall: 6
    readonly property int radius: 10
    readonly property real stroke: 1.5
    readonly property int controlHeight: 52

    // Durations in milliseconds, for QML's own animations. Timelines count in seconds.
    readonly property int quick: 110
    readonly property int brisk: 220
    readonly property int slow: 420
}
