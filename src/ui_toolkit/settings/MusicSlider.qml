import QtQuick
import Crovask.UiToolkit

Slider {
    id: music
    key: "settings_volume_music"

    MusicSliderController { slider: music }
}
