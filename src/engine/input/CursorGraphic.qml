import QtQuick
import QtQuick.Shapes

// The virtual cursor's arrow; its tip is the item's origin.
Shape {
    z: 10000

    ShapePath {
        fillColor: "#f3e8c8"
        strokeColor: "#2b1d16"
        strokeWidth: 2
        joinStyle: ShapePath.RoundJoin
        PathSvg { path: "M 0 0 L 0 30 L 8 23 L 13 35 L 19 32 L 14 21 L 24 21 Z" }
    }
}
