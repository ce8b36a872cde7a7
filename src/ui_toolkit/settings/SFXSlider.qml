import QtQuick
import Crovask.UiToolkit

VolumeSlider {
    id: effects
    key: "settings_volume_effects"

    SFXSliderController { slider: effects }
}
