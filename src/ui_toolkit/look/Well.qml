import QtQuick
import Crovask.UiToolkit

// The sunken bed of a field, a track or a list.
Rectangle {
    property bool lit: false

    radius: Theme.radiusSmall
    color: Theme.well
    border { color: lit ? Theme.gold : Theme.goldDark; width: Theme.stroke }
}
