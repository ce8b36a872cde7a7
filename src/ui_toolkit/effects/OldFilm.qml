import QtQuick
import Crovask.UiToolkit

// Dust and scratches over whatever lies behind it.
OldFilmBase {
    id: film

    property real blackBlendValue: 0.8
    property real whiteBlendValue: 1
    property real pattern: 3.05

    component Grain: Item {
        id: grain

        property int frame
        property color color

        Repeater {
            model: 24

            Rectangle {
                required property int index

                function scatter(salt: real): real {
                    const noise = Math.sin((index * 31 + grain.frame * 7 + salt) * film.pattern) * 43758.5453
                    return noise - Math.floor(noise)
                }

                x: scatter(0.1) * film.width
                y: scatter(0.4) * film.height
                width: index % 8 ? 1 + 3 * scatter(0.7) : 1
                height: index % 8 ? width : 120 * scatter(0.7)
                radius: width / 2
                visible: grain.frame >= 0
                color: grain.color
            }
        }
    }

    anchors.fill: parent

    Grain { frame: film.blackFrame; color: Qt.alpha(Theme.night, film.blackBlendValue) }
    Grain { frame: film.whiteFrame; color: Qt.alpha(Theme.paperLight, film.whiteBlendValue) }
}
