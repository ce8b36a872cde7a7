import QtQuick
import Crovask.GameScreen

Medallion {
    property string condition

    width: 26
    emblem: ({ bats: "bat", bitten: "fangs", defeated: "tombstone", delayed: "hourglass" })[condition] ?? ""
    tint: condition === "bitten" ? Theme.blood : Theme.panelLight
}
