import QtQuick
import Crovask.UiToolkit

CardGlowBase {
    Halo { visible: parent.width > 0; color: Qt.alpha(Theme.highlight, 0.3); spread: 14 }
}
