import QtQuick
import Crovask.UiToolkit

// A label whose letters are edged with light.
Label {
    property color glowColor: Qt.alpha(color, 0.35)

    style: glowColor.a > 0 ? Text.Outline : Text.Normal
    styleColor: glowColor
}
