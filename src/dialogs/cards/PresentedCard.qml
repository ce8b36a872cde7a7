import QtQuick
import Crovask.GameScreen

// The card that a dialog is about. It comes in face down and turns over.
CardView {
    id: face
    width: 320
    visualState: CardTemplate.Back
    onVisibleChanged: visualState = CardTemplate.Back

    Timer { running: face.visible; interval: 1; onTriggered: face.visualState = CardTemplate.Open }
    Halo { radius: face.width * 0.05; spread: 16; color: Qt.alpha(Theme.gold, 0.14) }
}
