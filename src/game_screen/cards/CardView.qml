import QtQuick
import Crovask.GameScreen

CardTemplate {
    id: view

    // The card is laid out 250 units wide.
    readonly property real unit: width / 250
    readonly property real radius: 13 * unit
    readonly property bool faceUp: flipped > 0.5
    readonly property var style: faceUp ? CardStyles.ofFace(face) : CardStyles.of(face.back ?? "")

    width: 120
    height: width * 1.4

    // A game has a great many views that stand empty until a card comes to them; an empty one makes nothing.
    Loader {
        anchors.fill: parent
        active: view.face.style !== undefined
        sourceComponent: body
    }

    Component {
        id: body

        Item {
            transform: Scale { origin.x: view.width / 2; xScale: Math.abs(Math.cos(view.flipped * Math.PI)) }

            Rectangle {
                x: 2 * view.unit
                y: 5 * view.unit
                width: parent.width
                height: parent.height
                radius: view.radius
                color: Qt.alpha(Theme.night, 0.35)
            }

            Rectangle {
                anchors.fill: parent
                radius: view.radius
                border { color: Qt.darker(view.style.tint, 2.4); width: 1 }
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.lighter(view.style.tint, 1.1) }
                    GradientStop { position: 1; color: Qt.darker(view.style.tint, 1.5) }
                }
            }

            VectorImage { anchors.fill: parent; source: "art/gilding.svg" }

            // Each side is made at its full size. Sized by its loader, it would fit its texts and draw its art twice.
            Loader { active: parent.visible && view.faceUp; sourceComponent: CardFront { card: view; width: view.width; height: view.height } }
            Loader { active: parent.visible && !view.faceUp; sourceComponent: CardBack { card: view; width: view.width; height: view.height } }
        }
    }
}
