import QtQuick
import Crovask.GameScreen

// The card that a dialog is about. It comes in face down and turns over as the screen dims.
CardView {
    id: face

    required property AnimatedDialog owner

    width: 320
    visualState: owner.backgroundAlpha > 0 ? CardTemplate.Open : CardTemplate.Back

    Halo { radius: face.width * 0.05; spread: 16; color: Qt.alpha(Theme.gold, 0.14) }
}
