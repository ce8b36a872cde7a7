import QtQuick
import Crovask.Engine

// An SVG picture, drawn at the size that it has in the window. Give it a width and a height.
//
// The scale comes from the stage rather than from the item's window, which an item that is being made does not know
// yet: an image drawn first for a window of the design size would be drawn again as soon as it stood in the real one.
Image {
    sourceSize: Qt.size(Math.ceil(width * StageView.scale), Math.ceil(height * StageView.scale))
}
