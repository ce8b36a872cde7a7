import QtQuick
import Crovask.UiToolkit

Slider {
    id: effects
    key: "settings_volume_effects"

    SFXSliderController { slider: effects }
}
