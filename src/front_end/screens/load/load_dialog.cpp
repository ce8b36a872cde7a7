#include "front_end/screens/load/load_dialog.h"

#include "app/scene_loading/load_scene_data.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "ui_toolkit/text/text_helpers.h"
#include "ui_toolkit/text/thumbnail.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <tuple>

namespace Crovask::FrontEnd
{
namespace
{
/// When a game not renamed was set up, or nothing for a name that the player gave it.
std::optional<QDateTime> SetUpAt(const std::string& gameId)
{
    const QDateTime begun = QDateTime::fromString(Engine::ToQString(gameId), "yyyy/MM/dd HH:mm:ss.zzz");
    return begun.isValid() ? std::optional(begun) : std::nullopt;
}

/// A game not renamed is called by the moment it was set up, which the player reads as his own clock and calendar
/// write it: to the minute, or to the second where the minute alone would not tell it from another.
QString MomentName(const QDateTime& begun, bool toTheSecond)
{
    const QLocale locale = QLocale::system();
    QString time;
    if (toTheSecond)
    {
        // The long form is the one with the seconds; the zone says nothing here.
        time = locale.timeFormat(QLocale::LongFormat);
        time.remove(QRegularExpression("[,\\s]*[(\\[]?\\bt\\b[)\\]]?"));
    }
    else
    {
        // Some locales' short time still has the seconds.
        time = locale.timeFormat(QLocale::ShortFormat);
        time.remove(QRegularExpression("[^hHmaApP]*s+(\\W*z+)?"));
    }
    return locale.toString(begun.date(), QLocale::ShortFormat) + ' ' + locale.toString(begun.time(), time.trimmed());
}

/// What the list calls each game, in its order. A name that the player gave a game is his, and shown as he typed it.
std::vector<QString> ShownNames(const std::vector<GameInProgress>& games)
{
    std::vector<QString> names;
    std::vector<std::optional<QDateTime>> moments;
    std::map<QString, int> named;
    for (const GameInProgress& game : games)
    {
        const std::optional<QDateTime> begun = SetUpAt(game.State.Config.GameID);
        names.push_back(begun ? MomentName(*begun, false) : Engine::ToQString(game.State.Config.GameID));
        moments.push_back(begun);
        ++named[names.back()];
    }
    for (std::size_t index = 0; index < games.size(); ++index)
    {
        if (moments[index] && named[names[index]] > 1)
            names[index] = MomentName(*moments[index], true);
    }

    // Games set up in the same second as another are numbered in the order they were set up, the first without a
    // number, unless a name that the player gave is already the same. The saves' order changes with each turn played;
    // this one never does, and the slot settles a moment that two games share to the millisecond.
    std::map<QString, int> shown;
    std::map<QString, int> numbered;
    std::vector<std::size_t> setUp;
    for (std::size_t index = 0; index < games.size(); ++index)
    {
        ++shown[names[index]];
        if (moments[index])
            setUp.push_back(index);
        else
            ++numbered[names[index]];
    }
    std::ranges::sort(setUp, [&](std::size_t first, std::size_t second) {
        return std::tie(*moments[first], games[first].Slot, first) <
               std::tie(*moments[second], games[second].Slot, second);
    });
    for (const std::size_t index : setUp)
    {
        if (shown[names[index]] < 2)
            continue;
        if (const int number = ++numbered[names[index]]; number > 1)
            names[index] = QString("%1 (%2)").arg(names[index], QLocale::system().toString(number));
    }
    return names;
}

QVariantMap DescribeEntry(const Core::PersistentGameState& state, const QString& title)
{
    QVariantList humans;
    bool huntersHuman = false;
    for (std::size_t index = 0; index < state.Config.Players.size(); ++index)
    {
        const bool human = state.Config.Players[index].Type != Core::PlayerType::AI;
        humans.append(human);
        huntersHuman |= human && index < Core::GameConfig::HUNTER_COUNT;
    }
    return {{"title", title},
            {"thumbnail", UI::ThumbnailUrl(state.Thumbnail)},
            {"humans", humans},
            {"huntersHuman", huntersHuman}};
}
}

void LoadDialog::OnPlayPressed()
{
    Run([this] { return Play(); });
}

void LoadDialog::OnResumePressed()
{
    Run([this] { return Resume(); });
}

void LoadDialog::OnRenamePressed()
{
    Run([this] { return Rename(); });
}

void LoadDialog::OnRemovePressed()
{
    Run([this] { return Remove(); });
}

Task<> LoadDialog::Resume()
{
    setEnabled(false);
    co_await AllSavesRead();
    GameInProgress& game = Selected();
    DeleteSuperseded(game);
    _handOver->PushCurrentSlotPreviousSave(game.File);
    if (const std::optional<int> slot = SlotNumber(game.Slot))
        _handOver->CurrentSlot = std::to_string(*slot);
    game.State.Config.GameType = Core::GameConfig::eGameType::Local;
    _handOver->PushLoadedPersistentState(game.State, /*fast=*/true);
    GameLauncher::LoadGameScene();
}

Task<> LoadDialog::Remove()
{
    co_await AllSavesRead();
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

void LoadDialog::Update(double)
{
    TakeReadSaves();
}

void LoadDialog::InitGrid()
{
    _selectedSave = -1;
    _saves = {};
    _entries = QVariantList();
    _reader = std::make_unique<SaveReading>(*_saveGameUtils, ReadSave);
    _reading = true;
    // The newest game is there to be chosen as the dialog opens, past any newer saves of finished games or broken ones.
    std::size_t awaited = 0;
    do
        _reader->AwaitRead(++awaited);
    while (!TakeReadSaves() && _saves.Listed().empty());
}

bool LoadDialog::TakeReadSaves()
{
    if (!_reader)
        return true;
    // The list's slots are all made afresh at each change: past the first screenful, the rest come together.
    constexpr std::size_t ScreenOfSlots = 9;
    const bool done = _reader->TakeInto(_saves);
    const auto shown = static_cast<std::size_t>(entries().size());
    if (_saves.Listed().size() != shown && (done || _saves.Listed().size() <= ScreenOfSlots))
    {
        // A game read later may share its minute with one shown already, which then shows its seconds too, or its
        // second, and then the two are numbered.
        const std::vector<QString> names = ShownNames(_saves.Listed());
        QVariantList entries = this->entries();
        for (std::size_t index = 0; index < shown; ++index)
        {
            QVariantMap entry = entries[static_cast<qsizetype>(index)].toMap();
            entry["title"] = names[index];
            entries[static_cast<qsizetype>(index)] = entry;
        }
        for (std::size_t index = shown; index < _saves.Listed().size(); ++index)
            entries.append(DescribeEntry(_saves.Listed()[index].State, names[index]));
        _entries = entries;
    }
    if (done)
    {
        _reader.reset();
        _reading = false;
        FindFirstAvailableSlot(_saves.Listed(), *_handOver);
    }
    return done;
}

Task<> LoadDialog::AllSavesRead()
{
    if (TakeReadSaves())
        co_return;
    // The game chosen stays the one chosen, and a second press waits its turn: no input until the rest are read.
    const bool enabled = isEnabled();
    setEnabled(false);
    co_await WaitUntil([this] { return TakeReadSaves(); });
    setEnabled(enabled);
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
    co_await AllSavesRead();
    if (!_handOver->CurrentSlot.empty() || co_await _yesNoDialog->ShowDialog("ui_max_saves_warning"))
        TransitionDialog(toGameConfig());
}

Task<> LoadDialog::Rename()
{
    co_await AllSavesRead();
    GameInProgress game = Selected();
    // The field starts from the name as the list shows it; taken unchanged, it leaves the game as it was.
    const std::string shown = ShownNames(_saves.Listed()).at(static_cast<std::size_t>(selectedSave())).toStdString();
    const UI::InputDialog::Answer name =
        co_await _inputDialog->RunDialogAsync({.Title = _localisation->GetText("ui_rename_save_title"),
                                               .Placeholder = _localisation->GetText("ui_rename_save_prompt"),
                                               .PreviousInput = shown});
    if (!name || *name == shown || *name == game.State.Config.GameID)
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
