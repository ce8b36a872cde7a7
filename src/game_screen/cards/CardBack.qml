import QtQuick
import Crovask.GameScreen

Item {
    id: back

    required property Item card

    VectorImage { anchors.fill: parent; source: "art/lattice.svg" }

    VectorImage {
        anchors.centerIn: parent
        width: 186 * back.card.unit
        height: width
        source: `art/plate_${back.card.style.plate}.svg`
    }

    Medallion {
        anchors.centerIn: parent
        visible: !back.card.style.dark
        width: 146 * back.card.unit
        tint: Qt.darker(back.card.style.tint, 1.5)
        emblem: ""
    }

    Emblem {
        anchors.centerIn: parent
        width: 104 * back.card.unit
        height: width
        name: back.card.style.crest
        color: Theme.goldBright
    }
}
