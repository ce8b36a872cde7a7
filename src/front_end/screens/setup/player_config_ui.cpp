/*
 * Fills the QML properties of one seat of the game set-up from its PlayerConfig. Init binds the
 * config and sets the texts, and OnControllerChanged writes the next input user back into that
 * same config. Both call ShowController, which needs _config to be set.
 */
#include "front_end/screens/setup/player_config_ui.h"

#include "app/platform/build_version.h"
#include "content/game_content.h"
#include "game_screen/cards/card_template.h"
#include "state/players/character_sheet.h"
#include "ui_toolkit/input/input_manager.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
namespace
{
/// Each side lists its usual opponent first, so that it is the default; then a weaker and a stronger one.
const char* DifficultyKey(int index)
{
    return index == 2 ? "setup_difficulty_hard" : index == 1 ? "setup_difficulty_easy" : "setup_difficulty_medium";
}
}

void PlayerConfigUI::Init(Core::PlayerConfig& config, const PlayerConfigAdjuster& adjuster)
{
    // The exchange gives null on the first call alone, so the sheet is built once, while later
    // calls just bind the config anew.
    if (!std::exchange(_config, &config))
        _sheet = Gameplay::CardTemplate::Model(*_content->Repository().CharacterSheets.at(playerIdx()));
    _playerName = config.PlayerName;
    _isHuman = config.Type == Core::PlayerType::Human;

    const bool offersDifficulty = !isHuman() && !App::BuildVersion::IsProduction();
    _difficultyName = offersDifficulty ? _localisation->GetText(DifficultyKey(config.AIDifficultyIndex)) : "";
    ShowController();
    // Reads the controller text that ShowController has just set, so it must stay after that call.
    _showsHumanSelector = controllerName().isEmpty() && adjuster.HasAnotherHumanFor(playerIdx());
}

void PlayerConfigUI::OnControllerChanged()
{
    const std::vector<UI::InputUser*> users = _inputManager->GetConnectedUsers();
    if (!_config || users.empty())
        return;
    const auto current = std::find(users.begin(), users.end(), _config->InputUser);
    // Wraps round: with three users, the last at index 2 gives (2 + 1) % 3 = 0, the first.
    _config->InputUser = users[static_cast<std::size_t>(current - users.begin() + 1) % users.size()];
    ShowController();
}

void PlayerConfigUI::ShowController()
{
    const auto* user = dynamic_cast<const UI::IInputUser*>(_config->InputUser);
    const bool hasChoice = user && _inputManager->ConnectedUserCount() > 1;
    _controllerName = hasChoice ? _localisation->GetText("setup_controller", {{"{n}", user->Id()}}) : "";
}
}
