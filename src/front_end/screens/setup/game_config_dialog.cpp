/*
 * Turns the last set-up, or an all-computer one, into a new local game. Creation loads that
 * configuration and shows it: the seat editor works directly on its players, while the rule
 * toggles hold their own state and are read back when play is pressed. Play then builds a fresh
 * configuration, stores it as the next starting point, picks a save slot and hands the
 * configuration over before the game scene loads.
 */
#include "front_end/screens/setup/game_config_dialog.h"

#include "app/platform/build_version.h"
#include "app/storage/player_prefs.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "front_end/screens/load/save_slots.h"
#include "runtime/json_text.h"

namespace Crovask::FrontEnd
{
using namespace Core;

namespace
{
constexpr std::string_view LAST_GAME_CONFIG_PREF_KEY = "lastgameconfig";
}

void GameConfigDialog::OnPlayButton()
{
    setEnabled(false);
    const AdvancedRules rules{.PowerCardsConfig = SelectedPowerCards(),
                              .FreePlacement = _freePlacementToggle->isOn(),
                              .RumourTokens = _rumourTokenToggle->isOn(),
                              .Lairs = _lairsToggle->isOn()};
    // A developer's switches may have come from a save or an earlier set-up; a public build never starts a game so.
    const DebuggingConfiguration debugging =
        App::BuildVersion::IsPublic() ? DebuggingConfiguration() : _gameConfig.DebugConfig;
    GameConfig config(_gameConfig.Players, GameConfig::eGameType::Local, rules, debugging);
    // Must come before PushConfig, which gets the configuration by move.
    _playerPrefs->SetString(LAST_GAME_CONFIG_PREF_KEY, WriteJson(config));
    _playerPrefs->Save();

    // The load screen is not the only way here, and the slot of an earlier game may still be in the hand-over.
    if (!_saveReading)
        _saveReading = std::make_unique<SaveReading>(*_saveGameUtils);
    GamesInProgress games;
    // The slot is chosen from the full list of games, so the reading has to finish first.
    _saveReading->AwaitAll();
    _saveReading->TakeInto(games);
    _saveReading.reset();
    FindFirstAvailableSlot(games.Listed(), *_handOver);
    _handOver->PushConfig(std::move(config));
    GameLauncher::LoadGameScene();
}

void GameConfigDialog::OnEnabled()
{
    Dialog::OnEnabled();
    // A player with many games would otherwise wait for them all to be read once he presses play.
    _saveReading = std::make_unique<SaveReading>(*_saveGameUtils);
}

void GameConfigDialog::OnDisabled()
{
    Dialog::OnDisabled();
    _saveReading.reset();
}

void GameConfigDialog::OnCreated()
{
    // value_or takes a finished value, so FirstConfig runs even when a last set-up is found.
    _gameConfig = LastConfig().value_or(FirstConfig());
    // The editor keeps the address of these players, so its changes reach OnPlayButton through
    // _gameConfig.
    _seats->Edit(_gameConfig.Players);

    const AdvancedRules& rules = _gameConfig.AdvancedRules;
    _freePlacementToggle->SetOn(rules.FreePlacement);
    _rumourTokenToggle->SetOn(rules.RumourTokens);
    _lairsToggle->SetOn(rules.Lairs);
    ShowPowerCards(rules.PowerCardsConfig);

    // Subscribed after the toggles show the starting rules, so filling them in above does not run
    // these handlers.
    _whileAlive += _powerCardParentToggle->ValueChanged.Subscribe(
        [this](bool isOn) { ShowPowerCards(isOn ? PowerCardFlags::All : PowerCardFlags::None); });
    // One card's toggle leaves the others as they are; showing the selection again brings the
    // parent toggle into line.
    for (UI::Toggle* toggle : _powerCardToggles)
        _whileAlive += toggle->ValueChanged.Subscribe([this](bool) { ShowPowerCards(SelectedPowerCards()); });
}

GameConfig GameConfigDialog::FirstConfig() const
{
    GameConfig config;
    config.AdvancedRules.FreePlacement = false;
    for (int seat = 0; seat < SeatCount; ++seat)
        config.Players[seat] = _seats->MakeComputer(seat);
    return config;
}

/// One that cannot be played counts as none, or it would break this screen for good.
std::optional<GameConfig> GameConfigDialog::LastConfig() const
{
    const std::string text = _playerPrefs->GetString(LAST_GAME_CONFIG_PREF_KEY);
    if (text.empty())
        return std::nullopt;
    try
    {
        auto config = ReadJson<GameConfig>(text, {.Source = std::string(LAST_GAME_CONFIG_PREF_KEY)});
        // RestoreSeat throws DataError for a bad seat, so a single one drops the whole set-up.
        for (int seat = 0; seat < SeatCount; ++seat)
            RestoreSeat(config.Players[seat], seat);
        return config;
    }
    catch (const DataError& error)
    {
        Log::Warning("Ignoring the last game's set-up: {}", error.what());
        return std::nullopt;
    }
}

void GameConfigDialog::RestoreSeat(PlayerConfig& seat, int playerIdx) const
{
    // The computer is none of the people at the device; 0 keeps a stale number from failing the
    // range check below.
    if (seat.Type == PlayerType::AI)
        seat.LocalGamePlayerID = 0;
    Require<DataError>(seat.LocalGamePlayerID >= 0 && seat.LocalGamePlayerID < SeatCount, "There is no player {}",
                       seat.LocalGamePlayerID);
    // Checked for human seats too, and against the list of the seat's own side: with 3
    // difficulties, 0 to 2 pass.
    Require<DataError>(seat.AIDifficultyIndex >= 0 && seat.AIDifficultyIndex < _seats->DifficultyCount(playerIdx),
                       "There is no difficulty {}", seat.AIDifficultyIndex);

    // The first player may have signed in or out since.
    const PlayerConfig first = _seats->MakeHuman(0);
    if (seat.Type == PlayerType::Human && seat.LocalGamePlayerID == 0 && seat.PlayerName == first.PlayerName)
        seat = first;
}

PowerCardFlags GameConfigDialog::SelectedPowerCards() const
{
    // Toggle n stands for bit n: with toggles 0 and 2 on, the result is 1 | 4 = 5.
    int cards = 0;
    for (int bit = 0; bit < _powerCardToggles.size(); ++bit)
        cards |= _powerCardToggles[bit]->isOn() ? 1 << bit : 0;
    return static_cast<PowerCardFlags>(cards);
}

void GameConfigDialog::ShowPowerCards(PowerCardFlags cards)
{
    for (int bit = 0; bit < _powerCardToggles.size(); ++bit)
        _powerCardToggles[bit]->SetOn(HasFlags(cards, static_cast<PowerCardFlags>(1 << bit)));
    // On only for the full set; one missing card turns it off, while the others stay on.
    _powerCardParentToggle->SetOn(cards == PowerCardFlags::All);
}
}
