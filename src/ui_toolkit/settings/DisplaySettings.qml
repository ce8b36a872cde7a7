import QtQuick
import Crovask.UiToolkit

Column {
    width: 560
    spacing: Theme.gapTiny

    Toggle { id: windowed; width: parent.width; key: "settings_FullScreenMode_Windowed" }
    Selector { id: resolution; width: parent.width; key: "settings_graphics_resolution" }
    DisplayResolutionController { windowedToggle: windowed; resolutionSelector: resolution }
}
