pragma Singleton
import QtQuick
import Crovask.UiToolkit

// How each kind of card is dressed: the colour of its frame, the plate behind its emblem and the crest on its back.
// Morvane's kinds are `dark`, with a pale emblem on a night ground.
QtObject {
    readonly property var styles: ({
        item: { tint: Theme.leather, plate: "roundel", crest: "backpack", dark: false },
        hunterEvent: { tint: "#27496b", plate: "starburst", crest: "scroll-unfurled", dark: false },
        ticket: { tint: "#2f5a41", plate: "octagon", crest: "ticket", dark: false },
        hunter: { tint: "#45484f", plate: "shield", crest: "gothic-cross", dark: false },
        land: { tint: "#722420", plate: "compass", crest: "evil-bat", dark: false },
        sea: { tint: "#27616a", plate: "porthole", crest: "big-wave", dark: false },
        morvaneEvent: { tint: Theme.blood, plate: "arch", crest: "moon-bats", dark: true },
        encounter: { tint: "#465a48", plate: "web", crest: "wolf-howl", dark: true },
        power: { tint: "#4d2c68", plate: "sigil", crest: "pentagram-rose", dark: true },
        combat: { tint: "#5c1429", plate: "thorns", crest: "fangs", dark: true },
        morvane: { tint: Theme.bloodDark, plate: "arch", crest: "evil-bat", dark: true }
    })

    function of(style: string): var { return styles[style] ?? styles.item }

    // A hunter's sheet wears the colour of their seat.
    function ofFace(face: var): var {
        const seat = face.style === "hunter" ? Theme.seatEmblems.indexOf(face.emblem) : -1
        const style = of(face.style ?? "")
        return seat < 0 ? style : Object.assign({}, style, { tint: Qt.darker(Theme.seatColor(seat), 1.25) })
    }
}
