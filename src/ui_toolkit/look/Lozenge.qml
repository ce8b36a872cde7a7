import QtQuick
import Crovask.UiToolkit

// The small gilt diamond that studs edges and marks choices.
Rectangle {
    width: 7
    height: width
    rotation: 45
    antialiasing: true
    color: Theme.gold
}
