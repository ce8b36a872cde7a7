/*
 * Binds a player to a figure, a card slot and the values that the view shows. `Occupy` sets
 * everything at once and without signals, `UpdateCharacterInfo` later compares the player with
 * what is shown and announces the differences, and `Clear` makes the container free again. The
 * enemy's container adds a vampire, whose own health then takes the place of Morvane's.
 */
#include "dialogs/combat/characters/character_container.h"

#include "cards/definitions/encounter_card_data.h"
#include "state/players/player.h"
#include "ui_toolkit/audio/audio_manager.h"

namespace Crovask::Gameplay
{
void CombatBoardCharacterContainer::AttachCharacter(Player& player, const std::string& localisedName)
{
    Occupy(player, localisedName, player.CharacterSheetData().CombatFigure, player.Health(), player.StartingHealth());
}

void CombatBoardCharacterContainer::Occupy(Player& player, const std::string& localisedName, const std::string& figure,
                                           int health, int startingHealth)
{
    _characterPlayer = &player;
    _seat = player.Seat;
    _characterName = localisedName;
    _health = health;
    _startingHealth = startingHealth;
    // Set directly, so bites from before the combat do not raise `wasBitten`.
    _bites = player.BiteCount();
    _maximumBites = player.IsHunter() ? player.HunterCharacterSheetData().MaximumBiteCount : 0;
    _figure->Show(figure, player.IsHunter(), health, startingHealth);
    _figure->SetBittenState(player.IsWeakened());
    _figure->SetMesmerizedState(player.IsMesmerized);
    _characterAnimator->SnapTo("Normal");
    SetActive(true);
}

Task<> CombatBoardCharacterContainer::UpdateCharacterInfo()
{
    if (IsEmpty())
        return Task<>::Completed();

    const Player& player = *_characterPlayer;
    // Both comparisons need the old marks, so they come before the lines that overwrite them.
    if (player.BiteCount() > bites())
        Q_EMIT wasBitten();
    if (player.IsMesmerized && !_figure->mesmerized())
        Q_EMIT wasMesmerized();
    _bites = player.BiteCount();
    _figure->SetBittenState(player.IsWeakened());
    _figure->SetMesmerizedState(player.IsMesmerized);
    return ShowHealth(player.Health());
}

Task<> CombatBoardCharacterContainer::ShowHealth(int health)
{
    // Falling from 8 to 5 gives -3: the signal carries it, and the figure is told that this is a
    // loss. An unchanged value sends no signal.
    const int shift = health - this->health();
    _health = health;
    if (shift != 0)
        Q_EMIT healthShifted(shift);
    return _figure->SetDamageLevel(health, startingHealth(), shift < 0);
}

void CombatBoardCharacterContainer::Clear()
{
    SetActive(false);
    _characterPlayer = nullptr;
    _seat = NoSeat;
    _slotEmpty = true;
    _combatCard->ChangeState(CardVisualState::Back).Forget();
    _combatCard->Clear();
    _combatCardAnimator->SnapTo("Hidden");
    _statusEffects->Clear();
}

Task<> CombatBoardCharacterContainer::RevealCard(const ICard& card)
{
    // A card that already lies open is neither turned back nor heard again, so revealing it twice
    // does no harm.
    if (_combatCard->BaseCard() != &card || _combatCard->ShownState() == CardVisualState::Back)
    {
        _combatCard->Init(card, CardVisualState::Back);
        UI::PlaySound("card_flip");
    }
    _slotEmpty = false;
    return _combatCard->ChangeState(CardVisualState::Open);
}

Task<> CombatBoardCharacterContainer::Enter(Engine::Animator& animator, const QString& state)
{
    // If the state is already current, the caller waits for the animation under way and does not
    // start it again.
    return animator.CurrentState() == state ? animator.WaitForEnd() : animator.Trigger(state);
}

void CombatBoardEnemyContainer::AttachVampire(const VampireEncounterCard& card, Player& morvane,
                                              const std::string& localisedName)
{
    _vampire = &card;
    Occupy(morvane, localisedName, card.VampData().CombatVisual, card.Health, card.VampData().StartingHealth);
}

Task<> CombatBoardEnemyContainer::UpdateCharacterInfo()
{
    // Morvane's player is attached as well, but his health must not show on the vampire.
    return _vampire ? ShowHealth(_vampire->Health) : CombatBoardCharacterContainer::UpdateCharacterInfo();
}

void CombatBoardEnemyContainer::Clear()
{
    _vampire = nullptr;
    CombatBoardCharacterContainer::Clear();
}
}
