#pragma once

#include "local_player/core/looking_around.h"
#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// Builds the view of a game, and turns it from seat to seat.
///
/// The flags that ask for action buttons and automatic prompts mean nothing here: `ActionBars` brings both whenever the
/// game waits for the viewed seat, and at no other time.
class SeatChanges : public virtual ViewTopic
{
public:
    /// The view stands, and may be uncovered. A hand-over notice may follow.
    Event<> Mounted;

    Task<> MountRoutine(GameState& state, GameController& controller) override;
    void ShowSaveAnim() override {}
    Task<> SetupSetupPhase(int playerIdx) override;

    Task<> PassControlToPlayer(int idx, int idToPassTo) override;
    Task<> SwitchToPlayer(int idx, bool passControl, bool enableActionButtons, bool triggerAutoActions) override;
    Task<> GoToNextPlayer() override;
    Task<> ReturnControlToTurnPlayer(bool triggerAutoActions) override;
    void SetIsResolvingCards(bool value) override;

    void StartWaitingForRemotePlayer(int idx) override;
    void StopWaitingForRemotePlayer(int idx) override;

private:
    void MountWidgets(GameState& state, GameController& controller);
    int SeatToResumeWith() const;
    Task<> ShowGameInProgress();
    Task<> ResumeCombat();
    bool CanChangePlayer() const;

    std::optional<LookingAround> _lookingAround;
    std::optional<SceneGame> _sceneGame;
    Subscriptions _whileMounted;
};
}
