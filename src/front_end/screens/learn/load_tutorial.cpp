/*
 * Prepares a lesson's game, puts it in the hand-over slots and changes to the game scene. A lesson
 * with a save file hands over a position, any other a bare config; both then push the lesson's
 * name and choose a save slot. That choice needs the list of existing saves, which may have been
 * read ahead in `_reading`, either from the menu or when a lesson ends.
 */
#include "front_end/screens/learn/load_tutorial.h"

#include "app/scene_loading/load_scene_data.h"
#include "controller/view_events.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/screens/load/save_slots.h"
#include "front_end/screens/setup/player_config_adjuster.h"
#include "local_player/tutorial/lesson_library.h"
#include "runtime/files.h"
#include "runtime/log.h"

namespace Crovask::FrontEnd
{
using namespace Core;

namespace
{
bool OffersTheNextInAFreshGame(const Tutorials::TutorialAsset& lesson)
{
    // `back()` on an empty list is undefined, so a timeline without markers is ruled out first.
    if (!lesson.MasterTimeline || lesson.MasterTimeline->Markers.empty())
        return false;
    // Only the last marker counts, and it must be an end that names a next lesson and asks for a
    // reload. Otherwise reading ahead would be wasted.
    const auto* end = std::get_if<Tutorials::EndMarker>(&lesson.MasterTimeline->Markers.back().What);
    return end && !end->NextTutorial.empty() && end->ReloadRequired;
}
}

LoadTutorial::LoadTutorial(GameConfigManagementService& handOver, CvkSaveGameUtils& saves,
                           const Tutorials::LessonLibrary& lessons, const ILocalisationService& localisation)
    : _handOver(handOver),
      _saves(saves),
      _lessons(lessons),
      _localisation(localisation),
      _completed(
          TutorialEvents::Completed.Subscribe([this](const std::string& name, double) { LessonCompleted(name); })),
      _playedOn(TutorialEvents::ContinueGame.Subscribe([this] { ForgetSaves(); }))
{}

GameConfig LoadTutorial::ConfigFor(const Tutorials::TutorialAsset& lesson) const
{
    const bool playsMorvane = lesson.Side == Tutorials::LessonSide::Morvane;
    GameConfig::PlayerConfigs seats;
    for (int seat = 0; seat < SeatCount; ++seat)
    {
        // The two tests must agree. In a lesson for Morvane only his seat is a person's; in one
        // for the hunters his seat is the computer's and all the others are the person's.
        const bool isPerson = (seat == MorvaneSeat) == playsMorvane;
        seats[seat] = {.Type = isPerson ? PlayerType::Human : PlayerType::AI,
                       .PlayerName = _localisation.GetText(AINameKeys.at(seat)),
                       .LocalGamePlayerID = 0,
                       .AIDifficultyIndex = 0};
    }
    // Each start draws a seed of its own from the clock.
    return {seats, GameConfig::eGameType::Tutorial, lesson.Rules, DebuggingConfiguration{}};
}

void LoadTutorial::OnLoadTutorial(const std::string& name)
{
    const Tutorials::TutorialAsset* lesson = _lessons.Find(name);
    if (!lesson)
        return Log::Warning("[Load Tutorial] Load tutorial failed: No tutorial asset assigned");

    if (!lesson->SaveFile.empty())
    {
        PersistentGameState start = PersistentGameState::FromJson(ReadFile(_lessons.Folder() / lesson->SaveFile));
        // Seats and game type are replaced whatever the file holds, but its rules stay:
        // `lesson.Rules` reaches the game only through the config branch below.
        start.Config.Players = ConfigFor(*lesson).Players;
        start.Config.GameType = GameConfig::eGameType::Tutorial;
        _handOver.PushLoadedPersistentState(std::move(start), true);
    }
    else
    {
        _handOver.PushConfig(ConfigFor(*lesson));
    }
    _handOver.PushTutorial(lesson->Name);
    // Has to come before the scene change, as `TakeGame` reads the slot from the same hand-over
    // object.
    SetSaveSlot();
    TimelineSceneLoading::LoadSceneData::To("GameScene", TimelineSceneLoading::LoadSceneData::Until::Mounted)
        .LoadScene();
}

void LoadTutorial::ReadSavesAhead()
{
    // A reading still held is replaced, so the latest call decides which saves are seen.
    _reading = std::make_unique<SaveReading>(_saves, ReadSave);
}

void LoadTutorial::LessonCompleted(const std::string& name)
{
    // Lessons are never saved, so what is read now is what the next one would read as it starts.
    if (const Tutorials::TutorialAsset* lesson = _lessons.Find(name); lesson && OffersTheNextInAFreshGame(*lesson))
        ReadSavesAhead();
}

void LoadTutorial::SetSaveSlot()
{
    // Lessons are never saved; this leaves the slot ready for the game that a finished lesson turns into.
    const std::unique_ptr<SaveReading> reading = std::move(_reading);
    // Nothing was read ahead, so the saves are listed here and the start waits for it.
    if (!reading)
    {
        FindFirstAvailableSlot(ListGamesInProgress(_saves), _handOver);
        return;
    }
    GamesInProgress games;
    // A slot may be judged free only once every save is known; taking the results earlier could
    // miss one that fills it. The reading was moved out of `_reading`, so it serves this one start
    // and the next lesson cannot use an outdated list.
    reading->AwaitAll();
    reading->TakeInto(games);
    FindFirstAvailableSlot(games.Listed(), _handOver);
}
}
