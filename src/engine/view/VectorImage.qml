import QtQuick

// An SVG picture, drawn at the size that it has in the window. Give it a width and a height.
Image {
    readonly property real stageScale: Math.min(Window.width / 1600, Window.height / 900) || 1

    sourceSize: Qt.size(Math.ceil(width * stageScale), Math.ceil(height * stageScale))
}
