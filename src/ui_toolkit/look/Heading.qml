import QtQuick
import Crovask.UiToolkit

// Gilt small capitals.
Label {
    size: Theme.fontHeading
    color: Theme.gold
    horizontalAlignment: Text.AlignHCenter
    font { capitalization: Font.SmallCaps; letterSpacing: size / 24 }
}
