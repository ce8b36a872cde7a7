import QtQuick
import Crovask.UiToolkit

// Tabs whose captions are the localised texts of `keys`.
Tabs {
    property alias keys: lookUps.model

    options: Array.from(captions.children).filter(child => child !== lookUps).map(caption => caption.text)

    Item {
        id: captions

        opacity: 0

        Repeater {
            id: lookUps

            Label {
                required property string modelData

                key: modelData
            }
        }
    }
}
