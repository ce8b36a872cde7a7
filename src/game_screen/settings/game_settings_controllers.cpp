/*
 * Connects settings controls with the stored preferences. On being enabled a control takes its
 * state from what is stored, and a change by the player is written back through Commit, which some
 * classes extend to tell the rest of the game. The confirmation switch also works in both
 * directions with the switches below it.
 */
#include "game_screen/settings/game_settings_controllers.h"

#include "app/storage/player_prefs.h"
#include "game_screen/events/guide_names.h"
#include "game_screen/events/ui_events.h"
#include "runtime/enum.h"

#include <algorithm>

namespace Crovask::Gameplay
{
void ConfirmActionToggleController::OnEnabled()
{
    SettingsToggleController::OnEnabled();
    // Reads the stored values, not the switches, so it does not matter whether the children have
    // set theirs yet. It comes before the subscriptions, so this first update is not passed down
    // to the children.
    UpdateSelf(std::ranges::any_of(_childToggles, &SettingsToggleController::StoredValue));

    _whileEnabled += toggle()->ValueChanged.Subscribe(this, &ConfirmActionToggleController::UpdateChildToggles);
    const auto isOn = [](const SettingsToggleController* child) { return child->toggle()->isOn(); };
    for (SettingsToggleController* child : _childToggles)
        _whileEnabled += child->toggle()->ValueChanged.Subscribe(
            [this, isOn](bool) { UpdateSelf(std::ranges::any_of(_childToggles, isOn)); });
}

// Each child is stored as well as switched.
void ConfirmActionToggleController::UpdateChildToggles(bool isOn)
{
    for (SettingsToggleController* child : _childToggles)
    {
        child->toggle()->SetOn(isOn);
        child->Commit();
    }
}

// With two children on, turning one off leaves this on; turning off the second turns it off too.
void ConfirmActionToggleController::UpdateSelf(bool anyChildIsOn)
{
    toggle()->SetOn(anyChildIsOn);
    Commit();
}

void InteractiveGuideToggleController::Commit()
{
    SettingsToggleController::Commit();
    TutorialEvents::OnGuideEnabledSettingUpdated(toggle()->isOn());
}

void InteractiveGuideResetButtonController::OnEnabled()
{
    // The preference is true while nothing has been read since the last reset, hence the negation.
    // If it was never stored it counts as true and the button stays disabled.
    UpdateButtonState(!_playerPrefs->GetBool(GuidePrefs::Reset, true));
}

void InteractiveGuideResetButtonController::ResetGuides()
{
    // The key is made from the enumerator's name: a new guide entry is covered without a change
    // here, but renaming one changes its key.
    for (const Enumerator& guide : EnumeratorsOf<GuideName>())
        _playerPrefs->SetBool(GuidePrefs::PlayedPrefix + std::string(guide.Name), false);
    _playerPrefs->SetBool(GuidePrefs::Reset, true);
    UpdateButtonState(false);
    // Raised last, so that listeners find the preferences already reset.
    GuideReset.Raise();
}

void SettingsArrowedSelectorController::OnEnabled()
{
    std::vector<std::string> options;
    for (const QString& key : optionKeys())
        options.push_back(_localisation->GetText(key.toStdString()));
    _selector->SetOptions(options);

    // A number that names no option is forgotten, so that whoever else reads it finds the default too.
    const std::string key = prefKey().toStdString();
    // With three options 0 to 2 are kept, while -1 or 3 is deleted and the default is read below.
    if (const int stored = _playerPrefs->GetInt(key); stored < 0 || stored >= std::ssize(options))
        _playerPrefs->DeleteKey(key);
    // Set before subscribing, so that showing the stored choice is not itself committed.
    _selector->SetValue(_playerPrefs->GetInt(key, defaultValue()));
    _whileEnabled += _selector->ValueChanged.Subscribe([this](int value) { Commit(value); });
}

void SettingsArrowedSelectorController::Commit(int value)
{
    _playerPrefs->SetInt(prefKey().toStdString(), value);
    _playerPrefs->Save();
}

void MapLabelSelectorController::Commit(int value)
{
    SettingsArrowedSelectorController::Commit(value);
    // Comes after the value is saved, so that listeners who read the preference get the new one.
    UIEvents::OnNodeUISettingsUpdated();
}
}
