#pragma once

#include "dialogs/combat/overlays/status_effect_list.h"
#include "game_screen/cards/card_template.h"
#include "game_screen/figures/character_animation_controller.h"

namespace Crovask::Gameplay
{
/// One combatant on the board: a figure, a name, health, status effects and the slot of a combat card.
///
/// The character and the slot each have a state. Asking for the state already shown starts nothing, and a change that
/// another overtakes ends there.
class CombatBoardCharacterContainer : public Engine::Component
{
    Q_OBJECT
    QML_ANONYMOUS
    CROVASK_REQUIRED(Crovask::Engine::Animator*, characterAnimator)
    CROVASK_REQUIRED(Crovask::Engine::Animator*, combatCardAnimator)
    CROVASK_REQUIRED(Crovask::Gameplay::CharacterAnimationController*, figure)
    CROVASK_REQUIRED(Crovask::Gameplay::CardTemplate*, combatCard)
    CROVASK_REQUIRED(Crovask::Gameplay::StatusEffectList*, statusEffects)

    /// -1 while it is empty. A vampire has Morvane's.
    CROVASK_PROPERTY(int, seat, -1)
    CROVASK_PROPERTY(QString, characterName)
    CROVASK_PROPERTY(int, health)
    CROVASK_PROPERTY(int, startingHealth, 1)
    CROVASK_PROPERTY(int, bites)
    CROVASK_PROPERTY(int, maximumBites)
    /// No card has been laid down this round.
    CROVASK_PROPERTY(bool, slotEmpty, true)

public:
    using Component::Component;

    bool IsEmpty() const { return _characterPlayer == nullptr; }
    Player* CharacterPlayer() const { return _characterPlayer; }

    void AttachCharacter(Player& player, const std::string& localisedName);
    /// Shows the present health and marks, and ends when the figure has reacted to them.
    virtual Task<> UpdateCharacterInfo();
    virtual void Clear();

    Task<> NormaliseCharacter() { return Enter(*_characterAnimator, "Normal"); }
    Task<> HideCharacter() { return Enter(*_characterAnimator, "Hidden"); }
    Task<> NormaliseCard() { return Enter(*_combatCardAnimator, "Normal"); }
    Task<> HideCard() { return Enter(*_combatCardAnimator, "Hidden"); }
    Task<> CharacterTaunt() { return _figure->PlayTauntAnimation(); }

    void SetBackState(bool empty) { _slotEmpty = empty; }
    Task<> ShowCardBack() { return _combatCard->ChangeState(CardVisualState::Back); }
    Task<> RevealCard(const ICard& card);

    /// For the numbers and words that rise from the figure.
    Q_SIGNAL void healthShifted(int amount);
    Q_SIGNAL void wasBitten();
    Q_SIGNAL void wasMesmerized();

protected:
    static Task<> Enter(Engine::Animator& animator, const QString& state);

    void Occupy(Player& player, const std::string& localisedName, const std::string& figure, int health,
                int startingHealth);
    Task<> ShowHealth(int health);

private:
    Player* _characterPlayer = nullptr;
};

/// Morvane, or the vampire who fights in his place.
class CombatBoardEnemyContainer : public CombatBoardCharacterContainer
{
    Q_OBJECT
    QML_ELEMENT

public:
    using CombatBoardCharacterContainer::CombatBoardCharacterContainer;

    void AttachVampire(const VampireEncounterCard& card, Player& morvane, const std::string& localisedName);
    Task<> UpdateCharacterInfo() override;
    void Clear() override;

private:
    const VampireEncounterCard* _vampire = nullptr;
};
}
