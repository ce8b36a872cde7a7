import QtQuick
import Crovask.UiToolkit

VolumeSlider {
    id: music
    key: "settings_volume_music"

    MusicSliderController { slider: music }
}
