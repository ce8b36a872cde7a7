import QtQuick
import Crovask.GameScreen

CardTemplate {
    id: view
    width: 120
    height: width * 1.4

    Rectangle {
        anchors.fill: parent
        radius: width * 0.06
        color: view.flipped > 0.5 ? Theme.paper : Theme.blood
        Emblem { anchors.centerIn: parent; width: parent.width / 2; height: width; name: view.flipped > 0.5 ? view.face.emblem ?? "" : "" }
        Text { visible: view.flipped > 0.5; text: view.face.title ?? "" }
    }
}
