import QtQuick
import Crovask.GameScreen

MapHighlightable {
    activeStateColour: Theme.highlight
    focusedStateColour: Theme.focus
    indirectlyHoveredStateColour: Theme.bloodBright
}
