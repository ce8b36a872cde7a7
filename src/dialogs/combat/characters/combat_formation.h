#pragma once

#include "dialogs/combat/characters/hunter_container.h"

namespace Crovask::Gameplay
{
/// Who stands where on the combat board: the hunters in a rank, the enemy opposite, and one hunter at a time stepping
/// out to face him. It holds a container for each hunter and the rank's places as its children.
class CombatFormation : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::CombatBoardEnemyContainer*, enemyContainer)
    /// Glides a second.
    CROVASK_PROPERTY(double, hunterAttachSpeed, 1)

public:
    using Hunter = CombatBoardHunterContainer;

    using Component::Component;

    /// Those that hold a hunter, in the order of the combat.
    std::vector<Hunter*> Hunters() const;
    /// Null for a player who is not on the board. A vampire stands for Morvane.
    CombatBoardCharacterContainer* GetContainerFromPlayer(const Player& player) const;
    /// The hunter who last stepped out, or failing him any other; null when none is left.
    Hunter* Opponent() const;

    void SetupCharacterAttachPoints(const PlayerList& playersInCombat, const GameState& state);
    void Clear();

    /// A hunter who fights alone steps out, ahead of his card.
    Task<> LoneHunterFaceMorvane();
    Task<> HunterFaceMorvane(const Player& centreHunter);
    /// Sends everybody back into the rank. A lone hunter stays out, and with `centreHunter` steps out if he has not.
    Task<> ResetCombatVisuals(bool centreHunter);

    Task<> PresentCombatCards();
    Task<> HideCombatCards();
    /// Turns every card over, and leaves the slots empty.
    Task<> TakeBackCombatCards();

    Task<> RemoveEnemyFromCombat();
    /// The others close ranks.
    Task<> RemoveHuntersFromCombat(PlayerList removedHunters);

protected:
    void OnCreated() override;

private:
    Hunter* FindHunter(const Player& player) const;
    Hunter* LoneHunter() const;
    Task<> HunterCharacterFaceMorvane(Hunter& centreHunter);
    Task<> ReturnToDefaultPoint(Hunter& hunter) const;
    const CombatBoardHunterAttachPoint& GetAttachPointAfterRemovals(int startVerticalIndex,
                                                                    const std::vector<Hunter*>& removed) const;
    const CombatBoardHunterAttachPoint& AttachPoint(int (CombatBoardHunterAttachPoint::*order)() const,
                                                    int index) const;

    Engine::Injected<ILocalisationService> _localisation;
    std::vector<Hunter*> _hunterContainers;
    std::vector<CombatBoardHunterAttachPoint*> _hunterAttachPoints;
    Hunter* _steppedOut = nullptr;
};
}
