#pragma once

#include "controller/ui_delegate.h"
#include "dialogs/cards/card_carousel_dialog.h"
#include "dialogs/combat/characters/combat_formation.h"
#include "dialogs/combat/input/combat_hand.h"

#include <QQmlComponent>

namespace Crovask::Gameplay
{
/// The view of one combat; its QML type is `CombatBoard`. The game awaits each step, so the board sets the pace. It
/// changes nothing in the game, and a step for somebody who has left the board does nothing.
class CombatBoardUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// Where the buttons show their cards. The scene supplies it.
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarouselDialog*, cardCarouselDialog)
    CROVASK_REQUIRED(Crovask::Engine::Director*, playableDirector)
    CROVASK_REQUIRED(Crovask::Gameplay::CombatFormation*, formation)
    CROVASK_REQUIRED(Crovask::Gameplay::CombatHandUI*, hand)
    CROVASK_REQUIRED(Crovask::Gameplay::StatusEffectList*, globalHunterStatusEffects)
    /// A `CombatCardAnimationUI` with the properties `emblem`, `attacker` and `victim`, and the item it plays in.
    CROVASK_REQUIRED(QQmlComponent*, combatCardAnimation)
    CROVASK_REQUIRED(QQuickItem*, combatCardAnimationLayer)

    /// From the start of the opening to the end of the closing, and between the two.
    CROVASK_PROPERTY(bool, shown)
    CROVASK_PROPERTY(bool, fighting)
    CROVASK_PROPERTY(QString, centreText)
    CROVASK_PROPERTY(QString, roundCountText)
    CROVASK_PROPERTY(int, round, 1)
    CROVASK_PROPERTY(int, maximumRounds)
    CROVASK_PROPERTY(QString, clockText)
    CROVASK_PROPERTY(bool, night)
    CROVASK_PROPERTY(int, influence)
    CROVASK_PROPERTY(int, maximumInfluence)
    CROVASK_PROPERTY(bool, hasDiscards)
    /// Whose hand is up; -1 for nobody's.
    CROVASK_PROPERTY(int, choosingSeat, -1)
    CROVASK_PROPERTY(bool, selectingHunters)
    CROVASK_PROPERTY(bool, canFinishSelectingHunters)

    /// The showdown: the emblems of the icons on the two cards, those that decided it, and whether the hunter won.
    CROVASK_PROPERTY(QStringList, morvaneIcons)
    CROVASK_PROPERTY(QStringList, hunterIcons)
    CROVASK_PROPERTY(QStringList, matchedIcons)
    CROVASK_PROPERTY(bool, morvaneCardCancelled)

public:
    using Component::Component;

    // The course of a combat.

    Task<> StartCombat(PlayerList playersInCombat, const GameState& gameState);
    Task<> PresentCombatCards();
    /// Between two rounds.
    Task<> ResetCombat();
    Task<> EndCombat();
    Task<> UpdatePlayerInfo(PlayerList playersInCombat, CombatVisualsUpdateMode updateMode);
    /// When Morvane is among them, only the enemy leaves.
    Task<> RemoveCharactersFromCombat(PlayerList removedCharacters);
    void ShowCentreTextPrelocalised(const std::string& message) { _centreText = message; }

    // The cards.

    void PlaceRemotePlayerChosenCard(const Player& player);
    void SetPlayerCombatCardBackState(const Player& player, bool empty);
    Task<> HidePlayerCombatCard(const Player& player);
    Task<> RevealMorvaneCombatCard(MorvaneCombatCardRef card);
    Task<> RevealHunterCombatCard(const Player& player, ItemCardRef card);
    Task<> DisplayShowdownResult(Player& player, bool morvaneCardCancelled);
    /// Runs `callback` at the moment of impact and passes its failure on. The source, if any, completes at the end.
    Task<> PlayCombatCardAnimation(const Player& player, std::function<Task<>()> callback, std::string animation,
                                   std::shared_ptr<CompletionSource<bool>> endOfAnimationSource);

    // Status effects.

    void AddCharacterStatusEffect(StatusEffectPtr effectInstance, const Player& player);
    void RemoveCharacterStatusEffect(const StatusEffectPtr& effectInstance, const Player& player);
    void AddGlobalHunterStatusEffect(StatusEffectPtr effectInstance);
    void RemoveGlobalHunterStatusEffect(const StatusEffectPtr& effectInstance);

    // Questions. Their controls come alive only once an answer is awaited.

    /// Gives the ID of the chosen card.
    Task<int> ChooseCombatCard(const Player& selectingPlayer, CardList cards,
                               std::string messageKey = "combat_select_card");
    void SetTargetCard(const CardData& card) { _hand->SetTargetCard(card); }
    Task<Player*> SelectHunter(std::string message);
    /// Gives the hunters in the order in which they were pressed.
    Task<PlayerList> SelectHunters(int minSelection, int maxSelection, std::string message);
    /// The engaged hunter, if one is given, turns to face the enemy.
    Task<> EndHunterSelection(const Player* engagedHunter);

    // Controls.

    Q_INVOKABLE void OnSelectedHunter(int seat);
    Q_INVOKABLE void FinishSelectingHuntersButton();
    Q_INVOKABLE void ViewStatusEffects(int seat);
    Q_INVOKABLE void ViewGlobalHunterStatusEffects();
    Q_INVOKABLE void ShowMorvaneCombatDiscardsButton();
    Q_INVOKABLE void ShowCharactersInCombatButton();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    /// Throws between two combats.
    const GameState& State() const;
    CombatBoardCharacterContainer& ContainerOf(const Player& player) const;
    Task<> RevealCard(const Player& player, CardRef card);
    Task<> ShowEveryWound();
    void ShowHunterSelection();
    void ShowCards(CardList cards, std::string titleKey);
    void ShowEffects(const StatusEffectList& effects, std::string titleKey, LocaleParams titleParams);

    Task<> UpdateInfluence();
    void OnCombatRoundCountUpdated(int roundCount);
    void OnMorvaneCombatDiscardsChanged();

    Engine::Injected<ILocalisationService> _localisation;
    const GameState* _gameState = nullptr;
    SelectHunterInputAwaiter _hunterSelector;
};
}
