import QtQuick
import Crovask.UiToolkit

Column {
    width: 560
    spacing: Theme.gapTiny

    Toggle { id: vSync; width: parent.width; key: "settings_graphics_vsync" }
    Selector { id: vSyncDelay; width: parent.width; key: "settings_graphics_vsync_delay"; visible: vSync.isOn }
    Selector { id: framerate; width: parent.width; key: "settings_graphics_framerate"; visible: !vSync.isOn }

    Label {
        width: parent.width - Theme.gap
        horizontalAlignment: Text.AlignRight
        text: controller.framerateInfo
        size: Theme.fontSmall
        color: Theme.textMuted
        font.italic: true
    }

    FramerateSettingsController { id: controller; vSyncToggle: vSync; vSyncDelaySelector: vSyncDelay; framerateSelector: framerate }
}
