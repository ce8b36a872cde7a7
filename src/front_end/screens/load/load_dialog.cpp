#include "front_end/screens/load/load_dialog.h"

#include "app/scene_loading/load_scene_data.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "ui_toolkit/text/text_helpers.h"
#include "ui_toolkit/text/thumbnail.h"

#include <QFont>

namespace Crovask::FrontEnd
{
namespace
{
QVariantMap DescribeEntry(const Core::PersistentGameState& state)
{
    QVariantList humans;
    for (const Core::PlayerConfig& seat : state.Config.Players)
        humans.append(seat.Type != Core::PlayerType::AI);
    return {{"title", Engine::ToQString(state.Config.GameID)},
            {"thumbnail", UI::ThumbnailUrl(state.Thumbnail)},
            {"humans", humans}};
}
}

void LoadDialog::OnResumePressed()
{
    GameInProgress& game = Selected();
    setEnabled(false);
    DeleteSuperseded(game);
    _handOver->PushCurrentSlotPreviousSave(game.File);
    if (const std::optional<int> slot = SlotNumber(game.Slot))
        _handOver->CurrentSlot = std::to_string(*slot);
    game.State.Config.GameType = Core::GameConfig::eGameType::Local;
    _handOver->PushLoadedPersistentState(game.State, /*fast=*/true);
    GameLauncher::LoadGameScene();
}

void LoadDialog::OnRemovePressed()
{
    DeleteSuperseded(Selected());
    _saveGameUtils->DeleteGame(Selected().File);
    InitGrid();
}

void LoadDialog::OnExaminePressed()
{
    _handOver->PushLoadedFile(Selected().State.ToJson());
    setEnabled(false);
    TimelineSceneLoading::LoadSceneData::To("LoadGameScene").LoadScene();
}

void LoadDialog::OnEnabled()
{
    Dialog::OnEnabled();
    _inputDialog->ValidateInput = [this](const QString&, int, QChar added) { return ValidateGameID(added); };
    InitGrid();
}

void LoadDialog::InitGrid()
{
    _selectedSave = -1;
    _saves = ListGamesInProgress(*_saveGameUtils);
    FindFirstAvailableSlot(_saves, *_handOver);

    QVariantList entries;
    for (const GameInProgress& game : _saves)
        entries.append(DescribeEntry(game.State));
    _entries = entries;
}

void LoadDialog::DeleteSuperseded(const GameInProgress& game)
{
    for (const App::SaveFileInfo& file : game.Superseded)
        _saveGameUtils->DeleteGame(file);
}

QChar LoadDialog::ValidateGameID(QChar added) const
{
    return UI::HasCharacterFixed(QFont(titleFont()), added.unicode()) ? added : QChar();
}

Task<> LoadDialog::Play()
{
    if (!_handOver->CurrentSlot.empty() || co_await _yesNoDialog->ShowDialog("ui_max_saves_warning"))
        TransitionDialog(toGameConfig());
}

Task<> LoadDialog::Rename()
{
    GameInProgress game = Selected();
    const UI::InputDialog::Answer name =
        co_await _inputDialog->RunDialogAsync({.Title = _localisation->GetText("ui_rename_save_title"),
                                               .Placeholder = _localisation->GetText("ui_rename_save_prompt"),
                                               .PreviousInput = game.State.Config.GameID});
    if (!name || *name == game.State.Config.GameID)
        co_return;

    game.State.Config.GameID = *name;
    const auto written = _saveGameUtils->SaveGame(game.State, _saveGameUtils->LocalSavesDataPath() / game.Slot);
    if (!written)
    {
        _saveGameUtils->SaveFailed.Raise();
        co_return;
    }
    DeleteSuperseded(game);
    if (*written != game.File)
        _saveGameUtils->DeleteGame(game.File);
    InitGrid();
}
}
