import QtQuick
import Crovask.UiToolkit

// Tabs whose captions are the localised texts of `keys`.
Tabs {
    id: tabs

    property alias keys: captions.model

    Repeater {
        id: captions

        Label {
            required property string modelData

            visible: false
            key: modelData
            onTextChanged: tabs.options = Array.from({ length: captions.count }, (_, index) => captions.itemAt(index)?.text ?? "")
        }
    }
}
