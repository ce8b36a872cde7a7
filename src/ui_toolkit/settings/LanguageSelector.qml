import QtQuick
import Crovask.UiToolkit

Selector {
    id: language
    key: "settings_language_choice"
    interactable: options.length > 1

    LanguageController { selector: language }
}
