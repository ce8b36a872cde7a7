#pragma once

#include "front_end/screens/load/save_slots.h"
#include "runtime/subscription.h"
#include "state/game_config.h"

#include <memory>
#include <string>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::Tutorials
{
class LessonLibrary;
struct TutorialAsset;
}

namespace Crovask::FrontEnd
{
class CvkSaveGameUtils;
class GameConfigManagementService;

/// Starts a lesson in a fresh game: its seats, its prepared position if it has one, and a new seed each time.
class LoadTutorial
{
public:
    LoadTutorial(GameConfigManagementService& handOver, CvkSaveGameUtils& saves,
                 const Tutorials::LessonLibrary& lessons, const ILocalisationService& localisation);

    /// Hands the game over and changes to the game scene. An unknown lesson is warned of and starts nothing.
    void OnLoadTutorial(const std::string& lesson);

    /// The seats and rules of a lesson's game. The person plays the lesson's side, the computer the other.
    Core::GameConfig ConfigFor(const Tutorials::TutorialAsset& lesson) const;

    /// Begins reading the saves on a thread of their own, while the player chooses a lesson. A lesson started before
    /// `ForgetSaves` takes the slot for its game from what was read, waiting for the rest if need be; any other reads
    /// the saves as it starts. A lesson whose end offers the next one in a fresh game begins reading them too as it
    /// ends, while the player is asked, and a player who plays on in its game instead forgets them.
    void ReadSavesAhead();
    void ForgetSaves() { _reading.reset(); }

    /// How each save is read ahead; the saves' own reading when empty. A test may watch the reading.
    static inline SaveReading::Reader ReadSave;

private:
    void SetSaveSlot();
    void LessonCompleted(const std::string& name);

    GameConfigManagementService& _handOver;
    CvkSaveGameUtils& _saves;
    const Tutorials::LessonLibrary& _lessons;
    const ILocalisationService& _localisation;
    std::unique_ptr<SaveReading> _reading;
    Subscription _completed;
    Subscription _playedOn;
};
}
