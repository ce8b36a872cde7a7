import QtQuick
import Crovask.UiToolkit

// One line that shrinks, and at last elides, to stay inside its width.
Label {
    wrapMode: Text.NoWrap
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Math.min(size, 13)
    elide: Text.ElideRight
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
