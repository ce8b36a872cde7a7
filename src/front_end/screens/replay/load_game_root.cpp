/*
 * Start loads a save into one state that the rest of the screen reads: the entry texts and colours
 * come from its log, and the seat editor changes its players in place. Starting the game copies
 * that state, cuts the copy's log at the chosen entry and hands it over before the game scene
 * loads.
 */
#include "front_end/screens/replay/load_game_root.h"

#include "app/platform/application.h"
#include "app/scene_loading/load_scene_data.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "state/game_action.h"
#include "ui_toolkit/text/thumbnail.h"

namespace Crovask::FrontEnd
{
using namespace Core;

QString LoadGameRoot::EntryText(int entryIdx) const
{
    return Engine::ToQString(fmt::format("{} {}", entryIdx, ActionAt(entryIdx).ToString()));
}

QColor LoadGameRoot::EntryColour(int entryIdx) const
{
    const int seat = ActionAt(entryIdx).PlayerIdx;
    // Seat + 1 is read as three bits for red, green and blue: seat 2 gives 3, so red and green are
    // full and blue is 0.25, a yellow. A negative seat fills all three.
    const auto channel = [seat](int bit) { return seat < 0 || (seat + 1) & bit ? 1.0f : 0.25f; };
    return QColor::fromRgbF(channel(1), channel(2), channel(4));
}

void LoadGameRoot::OnBackPressed()
{
    setEnabled(false);
    TimelineSceneLoading::LoadSceneData::To(TimelineSceneLoading::SceneNames::MainMenu).LoadScene();
}

void LoadGameRoot::Start()
{
    if (const std::optional<std::string> text = _handOver->TakeLoadedFile())
        _state = PersistentGameState::FromJson(*text);
    else
        _state = _saveGameUtils->LoadGame("temp", App::Application::Current().AssetFolder / ".." / "Temp");

    _handOver->CurrentSlot.clear();
    _state.Config.GameType = GameConfig::eGameType::Local;
    _seats->Edit(_state.Config.Players);
    _gameId = _state.Config.GameID;
    _thumbnail = UI::ThumbnailUrl(_state.Thumbnail);
    _actionLogEndIdx = _state.ActionLog.Size();
    _entryCount = _state.ActionLog.Size();
    _isOpen = true;
}

const IGameAction& LoadGameRoot::ActionAt(int entryIdx) const
{
    return *_state.ActionLog.Actions().at(static_cast<std::size_t>(entryIdx)).Action;
}

void LoadGameRoot::StartGame(bool fastforward)
{
    const auto& entries = _state.ActionLog.Actions();
    PostmortemActionLog kept = _state.ActionLog.CloneForEdit();
    // The clamp keeps the end iterator inside the log, whatever index the scene passed to
    // SetActionLogEnd.
    kept.SetActions({entries.begin(), entries.begin() + std::clamp(actionLogEndIdx(), 0, entryCount())});

    PersistentGameState state = _state;
    state.ActionLog = std::move(kept);
    _handOver->PushLoadedPersistentState(std::move(state), fastforward);
    setEnabled(false);
    GameLauncher::LoadGameScene();
}
}
