#pragma once

#include "front_end/screens/load/save_slots.h"
#include "front_end/screens/setup/player_config_adjuster.h"
#include "front_end/screens/shell/transition_switches.h"
#include "ui_toolkit/controls/value_controls.h"

namespace Crovask::FrontEnd
{
class GameConfigManagementService;

/// Sets up a game at this device, starting from the one that was last played.
class GameConfigDialog : public Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameConfigDialogBase)
    CROVASK_REQUIRED(Crovask::FrontEnd::PlayerConfigAdjuster*, seats)
    CROVASK_REQUIRED(Crovask::FrontEnd::ConditionalTransitionSwitch*, backTransitionSwitcher)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, freePlacementToggle)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, rumourTokenToggle)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, lairsToggle)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, powerCardParentToggle)
    /// In the order of the bits of `PowerCardFlags`.
    CROVASK_LIST(Crovask::UI::Toggle, powerCardToggles)

public:
    Q_INVOKABLE void OnPlayButton();
    void OnBackPressed() override { _backTransitionSwitcher->OnClick(); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Core::GameConfig FirstConfig() const;
    std::optional<Core::GameConfig> LastConfig() const;
    void RestoreSeat(Core::PlayerConfig& seat, int playerIdx) const;

    Core::PowerCardFlags SelectedPowerCards() const;
    void ShowPowerCards(Core::PowerCardFlags cards);

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<GameConfigManagementService> _handOver;
    Engine::Injected<CvkSaveGameUtils> _saveGameUtils;
    Core::GameConfig _gameConfig;
    /// The saves, read while the player sets the game up, for the slot that it will take.
    std::unique_ptr<SaveReading> _saveReading;
};
}
