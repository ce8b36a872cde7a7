#pragma once

#include "dialogs/combat/characters/attach_point.h"
#include "dialogs/combat/characters/character_container.h"
#include "engine/selection/selectable.h"

namespace Crovask::Gameplay
{
/// A hunter on the board. He has a place in the rank, steps out of it to face the enemy, and can be picked.
class CombatBoardHunterContainer : public CombatBoardCharacterContainer
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Engine::Selectable*, hunterButton)

public:
    using CombatBoardCharacterContainer::CombatBoardCharacterContainer;

    /// Puts him on a place at once, and makes it the one that he returns to.
    void Initialise(const CombatBoardHunterAttachPoint& attachPoint);
    /// Glides there in 1 / `attachSpeed` seconds. A later move ends this one.
    Task<> AttachToPoint(const CombatBoardHunterAttachPoint& attachPoint, double attachSpeed);
    void Clear() override;

    Task<> EnlargeCharacter() { return Enter(*characterAnimator(), "Enlarged"); }
    Task<> ShrinkCharacter() { return Enter(*characterAnimator(), "Shrunken"); }
    Task<> EnlargeCard() { return Enter(*combatCardAnimator(), "Enlarged"); }
    Task<> ShrinkCard() { return Enter(*combatCardAnimator(), "Shrunken"); }

    void SetButtonInteractable(bool value) { _hunterButton->SetInteractable(value && !IsEmpty()); }
    void SetCharacterSelectedState(bool selected) { figure()->SetSelectedState(selected); }

    const CombatBoardHunterAttachPoint* DefaultAttachPoint = nullptr;

private:
    Task<> Glide(QPointF destination, double attachSpeed);

    int _move = 0;
};
}
