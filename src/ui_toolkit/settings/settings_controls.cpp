/*
 * Connects the controls of a settings screen to the stored preferences, the language and the
 * volumes. When enabled, a controller first puts the current value into its control and only then
 * subscribes to changes, so that first filling does not reach its own handler. From then on a
 * change goes straight to the preferences, the localisation service or the audio service.
 */
#include "ui_toolkit/settings/settings_controls.h"

#include "app/storage/player_prefs.h"
#include "app/text/localisation_service.h"
#include "runtime/enum.h"
#include "ui_toolkit/audio/audio_service.h"

namespace Crovask::UI
{
void SettingsToggleController::Commit()
{
    _playerPrefs->SetBool(PrefKey(), _toggle->isOn());
    _playerPrefs->Save();
}

bool SettingsToggleController::StoredValue() const
{
    return _playerPrefs->GetBool(PrefKey(), defaultValue());
}

std::string SettingsToggleController::PrefKey() const
{
    // Reading and storing both come through here, so an empty key stops either one before it
    // reaches the preferences.
    Require(!prefKey().isEmpty(), "No pref key provided for {}", metaObject()->className());
    return prefKey().toStdString();
}

void SettingsToggleController::OnEnabled()
{
    _toggle->SetOn(StoredValue());
    _whileEnabled += _toggle->ValueChanged.Subscribe([this](bool) { Commit(); });
}

void LanguageController::OnEnabled()
{
    UpdateLanguageDisplay();
    _whileEnabled += _selector->ValueChanged.Subscribe([this](int index) {
        _localisation->SetLanguage(_localisation->GetSupportedLanguages().at(index));
        // The names on offer are themselves localised texts, so they are fetched again after the
        // switch.
        UpdateLanguageDisplay();
    });
}

void LanguageController::UpdateLanguageDisplay()
{
    std::vector<std::string> names;
    for (const App::ZVSystemLanguage language : _localisation->GetSupportedLanguages())
    {
        // The size of the list so far is the index this language is about to get: with two names
        // collected, the third language selects 2.
        if (language == _localisation->CurrentLanguage())
            _selector->SetValue(static_cast<int>(names.size()));
        names.push_back(_localisation->GetText(fmt::format("language_{}", EnumName(language))));
    }
    _selector->SetOptions(names);
}

void AudioSliderController::OnEnabled()
{
    _slider->SetValue(CurrentVolume());
    _whileEnabled += _slider->ValueChanged.Subscribe([this](double value) { ChangeVolume(static_cast<float>(value)); });
}

void AudioSliderController::StepVolume(int tenths)
{
    // A step is a tenth of the maximum, whatever the range: with a maximum of 1 and a value of
    // 0.5, one step up asks for 0.6.
    _slider->SetValue(_slider->value() + tenths * _slider->maxValue() / 10);
    // Reads the value back, so the service gets what the slider now holds rather than the sum
    // asked for.
    ChangeVolume(static_cast<float>(_slider->value()));
}

float MusicSliderController::CurrentVolume() const
{
    return _audio->CurrentMusicVolume();
}

void MusicSliderController::ChangeVolume(float value)
{
    _audio->SetMusicVolume(value);
}

float SFXSliderController::CurrentVolume() const
{
    return _audio->CurrentSFXVolume();
}

void SFXSliderController::ChangeVolume(float value)
{
    _audio->SetSFXVolume(value);
}
}
