import QtQuick
import Crovask.UiToolkit

// Plain text, so that nothing from outside is read as markup. Give it `text`, or the `key` of a localised text. With a
// width it wraps.
Text {
    property alias key: localiser.key
    property int size: Theme.fontBody

    color: Theme.text
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font { family: Theme.serif; pixelSize: size }

    TextLocaliser { id: localiser }
}
