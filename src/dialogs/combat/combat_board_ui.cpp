/*
 * Runs the combat board from the opening to the end of a fight: it reads the game state, has the
 * formation move the combatants, and sets the texts, icons and flags that the view shows.
 * `StartCombat` has to come first, because it keeps the state that most other methods read through
 * `State`, and `EndCombat` lets go of it last. Between them come the rounds: cards are laid down,
 * revealed, compared and animated, and `ResetCombat` clears up. Questions to the players pass
 * through the hand or the hunter selector, and their answers come back as the results of tasks.
 */
#include "dialogs/combat/combat_board_ui.h"

#include "app/text/symbols.h"
#include "cards/card_events.h"
#include "cards/definitions/combat_card_data.h"
#include "dialogs/combat/overlays/combat_card_animation.h"
#include "game_screen/events/ui_events.h"
#include "runtime/scope_exit.h"
#include "state/game_state.h"
#include "state/sequences.h"
#include "ui_toolkit/audio/audio_manager.h"

namespace Crovask::Gameplay
{
namespace
{
/// Time to take in what a card has done.
constexpr Seconds PauseAfterUpdate{1};

Symbols::Icons IconsOf(CardRef card, const GameState& state)
{
    // A card whose data is not combat data has no icons, and is no error.
    const auto* combatCard = dynamic_cast<const ICombatCardData*>(card.GetCard(state).BaseData());
    return combatCard ? combatCard->Icons : Symbols::Icons::None;
}

/// A card's rules run ahead of its animation, so nobody may leave his place while a blow is on its way to him.
Task<> LetBlowsLand(QQuickItem* animationLayer)
{
    // With no animation on the layer the condition holds at once, so callers need not check
    // whether a blow is on its way.
    return WaitUntil([animationLayer] {
        return std::ranges::all_of(Engine::FindAllBelow<CombatCardAnimationUI>(animationLayer),
                                   &CombatCardAnimationUI::HasLanded);
    });
}
}

void CombatBoardUI::OnCreated()
{
    // A card's picture without the moment at which the card takes effect is refused as the board loads, and not in the
    // middle of a fight.
    QQuickItem* layer = combatCardAnimationLayer();
    // The layer stands in for both fighters, since there are none yet. The instance is invisible
    // and is destroyed as soon as it has been made.
    const QVariant anybody = QVariant::fromValue(layer);
    Engine::Destroy(&Engine::Instantiate<CombatCardAnimationUI>(
        combatCardAnimation(), layer,
        {{"emblem", QString()}, {"attacker", anybody}, {"victim", anybody}, {"visible", false}}));
}

void CombatBoardUI::OnEnabled()
{
    // The players sent with the request are not needed: the update covers the whole board.
    _whileEnabled += UIEvents::CombatInfluenceUpdateRequest.Subscribe(
        [this](const PlayerList&) { Run([this] { return UpdateInfluence(); }); });
    _whileEnabled +=
        CardEvents::MorvaneCombatDiscardsChanged.Subscribe(this, &CombatBoardUI::OnMorvaneCombatDiscardsChanged);
    _whileEnabled += CombatEvents::CombatRoundCountUpdated.Subscribe(this, &CombatBoardUI::OnCombatRoundCountUpdated);
}

const GameState& CombatBoardUI::State() const
{
    // Holds from `StartCombat` to the end of `EndCombat`. Code that may run outside a combat tests
    // `_gameState` itself.
    Require(_gameState != nullptr, "The combat board shows no combat");
    return *_gameState;
}

// For callers that cannot go on without a container. Those that may be asked about a player who is
// not in this fight use `GetContainerFromPlayer` and test for null.
CombatBoardCharacterContainer& CombatBoardUI::ContainerOf(const Player& player) const
{
    CombatBoardCharacterContainer* container = _formation->GetContainerFromPlayer(player);
    Require(container != nullptr, "Seat {} is not on the combat board", player.Seat);
    return *container;
}

// The course of a combat.

Task<> CombatBoardUI::StartCombat(PlayerList playersInCombat, const GameState& gameState)
{
    // Only the address is kept, so the state has to outlive the combat. It is set first because
    // the refresh of the discards below already reads it.
    _gameState = &gameState;
    _formation->SetupCharacterAttachPoints(playersInCombat, gameState);
    _globalHunterStatusEffects->Clear();
    const TimePhase phase = gameState.Turn.Phase;
    _clockText = _localisation->GetText(fmt::format("phase_{}", EnumName(phase)));
    // Every phase other than these two counts as night.
    _night = phase != TimePhase::Dawn && phase != TimePhase::Day;
    _influence = gameState.Influence;
    _maximumInfluence = GameConfig::MAX_INFLUENCE;
    // Passes the count already shown, to build its text anew; the round itself does not change
    // here.
    OnCombatRoundCountUpdated(round());
    OnMorvaneCombatDiscardsChanged();

    // The board has to be visible before its opening plays, while `_fighting` waits until that is
    // over.
    _shown = true;
    co_await _playableDirector->PlayAsync("StartCombat");
    _fighting = true;
    co_await _formation->LoneHunterFaceMorvane();
}

Task<> CombatBoardUI::PresentCombatCards()
{
    const CombatState& combat = State().CombatState;
    // Read from the game state and not assumed to be empty, so a card chosen before the cards are
    // presented shows as laid down.
    for (CombatBoardHunterContainer* hunter : _formation->Hunters())
        hunter->SetBackState(!combat.HunterChosenCards.Find(hunter->CharacterPlayer()));
    _formation->enemyContainer()->SetBackState(!combat.MorvaneChosenCombatCard);
    return _formation->PresentCombatCards();
}

Task<> CombatBoardUI::ResetCombat()
{
    // Comes first, so that health is up to date before the cards turn and the hunters move.
    co_await ShowEveryWound();
    _centreText = "";
    _morvaneCardCancelled = false;
    // The cards begin to turn here and are awaited last, so they turn while the hunters walk back,
    // and the method ends after both.
    Task<> turning = _formation->TakeBackCombatCards();
    co_await _formation->ResetCombatVisuals(true);
    co_await std::move(turning);
}

Task<> CombatBoardUI::EndCombat()
{
    _centreText = "";
    _fighting = false;
    _cardCarouselDialog->CloseView();
    co_await _formation->HideCombatCards();
    co_await _playableDirector->PlayAsync("EndCombat");
    _shown = false;
    // The figures are part of the closing animation, so the formation is emptied only after it.
    // The state goes last, once nothing here needs it.
    _formation->Clear();
    _gameState = nullptr;
}

Task<> CombatBoardUI::UpdatePlayerInfo(PlayerList playersInCombat, CombatVisualsUpdateMode updateMode)
{
    using enum CombatVisualsUpdateMode;
    for (const Player* player : playersInCombat)
    {
        CombatBoardCharacterContainer* container = _formation->GetContainerFromPlayer(*player);
        // Each mode leaves out the other side: `MorvaneOnly` skips the hunters and `HuntersOnly`
        // skips Morvane. Any other mode updates both. Players without a container are passed over.
        if (container && updateMode != (player->IsHunter() ? MorvaneOnly : HuntersOnly))
            co_await container->UpdateCharacterInfo();
    }
    // Follows every update, even one that changed nothing.
    co_await Delay(PauseAfterUpdate);
}

/// A status effect, or a blow that was held up by a question, hurts after its card's animation has passed.
Task<> CombatBoardUI::ShowEveryWound()
{
    // One after another, so each reaction is over before the next begins. An empty enemy container
    // finishes at once.
    for (CombatBoardHunterContainer* hunter : _formation->Hunters())
        co_await hunter->UpdateCharacterInfo();
    co_await _formation->enemyContainer()->UpdateCharacterInfo();
}

Task<> CombatBoardUI::RemoveCharactersFromCombat(PlayerList removedCharacters)
{
    // The order matters: a blow still in flight needs its victim in place, and the last wounds
    // have to show before the container is cleared.
    co_await LetBlowsLand(combatCardAnimationLayer());
    co_await ShowEveryWound();
    // One call takes off one side: a list with Morvane in it removes the enemy, any other list is
    // taken as hunters.
    if (std::ranges::any_of(removedCharacters, &Player::IsMorvane))
        co_await _formation->RemoveEnemyFromCombat();
    else
        co_await _formation->RemoveHuntersFromCombat(removedCharacters);
}

Task<> CombatBoardUI::UpdateInfluence()
{
    // The completion below is raised without a combat too, so a request made outside one is also
    // answered.
    if (_gameState)
    {
        co_await _formation->ResetCombatVisuals(true);
        _influence = State().Influence;
    }
    UIEvents::OnInfluenceUpdateComplete();
}

void CombatBoardUI::OnCombatRoundCountUpdated(int roundCount)
{
    _round = roundCount;
    _maximumRounds = GameConfig::MAX_MORVANE_COMBAT_CARDS_PLAYED;
    _roundCountText = _localisation->GetText("ui_combat_round_count", {{"{n1}", round()}, {"{n2}", maximumRounds()}});
}

// The cards.

void CombatBoardUI::PlaceRemotePlayerChosenCard(const Player& player)
{
    UI::PlaySound("card_place");
    SetPlayerCombatCardBackState(player, false);
}

void CombatBoardUI::SetPlayerCombatCardBackState(const Player& player, bool empty)
{
    // A player who is not on the board has no slot to mark, and is passed over.
    if (CombatBoardCharacterContainer* container = _formation->GetContainerFromPlayer(player))
        container->SetBackState(empty);
}

Task<> CombatBoardUI::HidePlayerCombatCard(const Player& player)
{
    if (CombatBoardCharacterContainer* container = _formation->GetContainerFromPlayer(player))
        co_await container->ShowCardBack();
}

Task<> CombatBoardUI::RevealCard(const Player& player, CardRef card)
{
    CombatBoardCharacterContainer* container = _formation->GetContainerFromPlayer(player);
    if (!container)
        co_return;
    // The name comes from the container and not from the player, so a vampire who fights for
    // Morvane is called by his own name.
    _centreText = _localisation->GetText("combat_plays_card", {{"{player}", container->characterName().toStdString()},
                                                               {"{card}", card.GetName(*_localisation, State())}});
    co_await container->RevealCard(card.GetCard(State()));
}

Task<> CombatBoardUI::RevealMorvaneCombatCard(MorvaneCombatCardRef card)
{
    _centreText = _localisation->GetText("combat_start_showdown");
    // The icons of the last showdown have to go before the animation brings their places into
    // view.
    _morvaneIcons = _hunterIcons = _matchedIcons = QStringList();
    const Player* engaged = State().CombatState.EngagedHunter;
    // The hunter starts to step out while the showdown opens. If none is engaged yet, there is
    // nothing to wait for.
    Task<> steppingOut = engaged ? _formation->HunterFaceMorvane(*engaged) : Task<>::Completed();
    co_await _playableDirector->PlayAsync("StartShowdown");
    // Both have to end before the card turns, so that nobody is still moving during the reveal.
    co_await std::move(steppingOut);

    co_await RevealCard(State().MorvanePlayer(), card);
    _morvaneIcons = Symbols::EmblemsOf(IconsOf(card, State()));
    co_await _playableDirector->PlayAsync("ShowMorvaneCombatCardIcon");
}

Task<> CombatBoardUI::RevealHunterCombatCard(const Player& player, ItemCardRef card)
{
    // He stands out before his card is shown. If he is there already, the walk has no length and
    // takes no time.
    co_await _formation->HunterFaceMorvane(player);
    co_await RevealCard(player, card);
    _hunterIcons = Symbols::EmblemsOf(IconsOf(card, State()));
}

Task<> CombatBoardUI::DisplayShowdownResult(Player& player, bool morvaneCardCancelled)
{
    const CombatState& combat = State().CombatState;
    // Both sides must have chosen a card by now. The result is read from those choices and not
    // from what the board shows.
    const CardRef morvaneCard = combat.MorvaneChosenCombatCard.value();
    const ItemCardRef hunterCard = combat.HunterChosenCards.At(&player);
    // Something other than the hunter's card may have cancelled Morvane's. With no such source
    // recorded, the hunter's card is named as the answer, also when Morvane's card stands.
    const CardRef canceller = combat.MorvaneCardCancellationSource.value_or(hunterCard);

    // A game that was resumed after the reveals comes here with both cards still face down.
    co_await RevealCard(State().MorvanePlayer(), morvaneCard);
    // After the usual reveals both cards lie open, and these calls then turn nothing and play no
    // flip.
    co_await RevealHunterCombatCard(player, hunterCard);
    _morvaneIcons = Symbols::EmblemsOf(IconsOf(morvaneCard, State()));
    // Icons are marked as matched only if the hunter's own card did the cancelling. A cancellation
    // from another source has no match to show.
    _matchedIcons = morvaneCardCancelled && canceller == hunterCard ? morvaneIcons() : QStringList();
    _morvaneCardCancelled = morvaneCardCancelled;
    _centreText = _localisation->GetText(morvaneCardCancelled ? "combat_card_cancelled" : "combat_card_stands",
                                         {{"{card}", morvaneCard.GetName(*_localisation, State())},
                                          {"{answer}", canceller.GetName(*_localisation, State())}});
    UI::PlaySound(morvaneCardCancelled ? "combat_block" : "reveal");
    co_await _playableDirector->PlayAsync("ShowEngagedHunterIconResult");
    co_await _playableDirector->PlayAsync("EndShowdown");
}

Task<> CombatBoardUI::PlayCombatCardAnimation(const Player& player, std::function<Task<>()> callback,
                                              std::string animation,
                                              std::shared_ptr<CompletionSource<bool>> endOfAnimationSource)
{
    CombatBoardCharacterContainer* enemy = _formation->enemyContainer();
    CombatBoardCharacterContainer* attacker = _formation->GetContainerFromPlayer(player);
    // A hunter strikes the enemy; Morvane strikes whoever last stepped out, or the first hunter
    // left.
    CombatBoardCharacterContainer* victim = player.IsHunter() ? enemy : _formation->Opponent();
    // With no attacker on the board nothing is played, the callback is not run, and the source
    // below is completed with false.
    if (attacker)
    {
        // An attacker with no victim left serves as his own, so the animation still has two ends.
        // The `QPointer` turns null if the instance is destroyed from elsewhere during the wait.
        const QPointer instance = &Engine::Instantiate<CombatCardAnimationUI>(
            combatCardAnimation(), combatCardAnimationLayer(),
            {{"emblem", Engine::ToQString(animation)},
             {"attacker", QVariant::fromValue<QQuickItem*>(attacker->figure())},
             {"victim", QVariant::fromValue<QQuickItem*>((victim ? victim : attacker)->figure())}});
        // Also runs if `Play` throws or this coroutine is destroyed while waiting, so no animation
        // is left on the layer for `LetBlowsLand` to wait on.
        const ScopeExit takeAway([&] {
            if (instance)
                Engine::Destroy(instance);
        });
        // Not awaited: the taunt runs beside the card's animation.
        attacker->CharacterTaunt().Forget();
        co_await instance->Play(std::move(callback));
    }
    // The scope above has closed, so whoever waits for this finds the animation already taken
    // away. The value tells whether one was played.
    if (endOfAnimationSource)
        endOfAnimationSource->Complete(attacker != nullptr);
}

// Status effects.

void CombatBoardUI::AddCharacterStatusEffect(StatusEffectPtr effectInstance, const Player& player)
{
    if (CombatBoardCharacterContainer* container = _formation->GetContainerFromPlayer(player))
        container->statusEffects()->Add(std::move(effectInstance));
}

void CombatBoardUI::RemoveCharacterStatusEffect(const StatusEffectPtr& effectInstance, const Player& player)
{
    if (CombatBoardCharacterContainer* container = _formation->GetContainerFromPlayer(player))
        container->statusEffects()->Remove(effectInstance);
}

void CombatBoardUI::AddGlobalHunterStatusEffect(StatusEffectPtr effectInstance)
{
    _globalHunterStatusEffects->Add(std::move(effectInstance));
}

void CombatBoardUI::RemoveGlobalHunterStatusEffect(const StatusEffectPtr& effectInstance)
{
    _globalHunterStatusEffects->Remove(effectInstance);
}

// Questions.

Task<int> CombatBoardUI::ChooseCombatCard(const Player& selectingPlayer, CardList cards, std::string messageKey)
{
    CombatBoardCharacterContainer& chooser = ContainerOf(selectingPlayer);
    _centreText = _localisation->GetText(messageKey, {{"{player}", selectingPlayer.GetName(*_localisation, State())}});
    // Marks whose turn it is for as long as the hand waits for the answer. It is reset before the
    // card is returned, so the caller never finds a question still shown.
    _choosingSeat = selectingPlayer.Seat;
    const int cardID = co_await _hand->ChooseCombatCard(chooser, std::move(cards));
    _choosingSeat = NoSeat;
    _centreText = "";
    co_return cardID;
}

Task<Player*> CombatBoardUI::SelectHunter(std::string message)
{
    // Exactly one is asked for, so the list has a first element.
    co_return (co_await SelectHunters(1, 1, std::move(message))).at(0);
}

Task<PlayerList> CombatBoardUI::SelectHunters(int minSelection, int maxSelection, std::string message)
{
    // The hunters are about to walk back into the rank, and must not leave while a blow is on its
    // way to one of them.
    co_await LetBlowsLand(combatCardAnimationLayer());
    ShowCentreTextPrelocalised(message);
    co_await _formation->ResetCombatVisuals(true);

    // Started but not yet awaited: the buttons take their state from the selector, and waiting
    // here first would leave the players nothing to press.
    Task<PlayerList> selection = _hunterSelector.SelectHunters(minSelection, maxSelection);
    ShowHunterSelection();
    // Gives the selection a starting point, and needs at least one hunter on the board.
    _formation->Hunters().at(0)->hunterButton()->Select();
    co_return co_await std::move(selection);
}

Task<> CombatBoardUI::EndHunterSelection(const Player* engagedHunter)
{
    _centreText = "";
    // Without an engaged hunter everyone stays where he is.
    return engagedHunter ? _formation->HunterFaceMorvane(*engagedHunter) : Task<>::Completed();
}

void CombatBoardUI::OnSelectedHunter(int seat)
{
    _hunterSelector.OnHunterClick(*ContainerOf(State().PlayerAt(seat)).CharacterPlayer());
    // The selector does not update the board itself, so each change made to it here is followed by
    // this refresh.
    ShowHunterSelection();
}

void CombatBoardUI::FinishSelectingHuntersButton()
{
    _hunterSelector.FinishSelection();
    ShowHunterSelection();
}

void CombatBoardUI::ShowHunterSelection()
{
    // Set before the loop, which reads it back for the buttons. Once the selector is no longer
    // armed, the same call turns them all off.
    _selectingHunters = _hunterSelector.IsArmed();
    _canFinishSelectingHunters = _hunterSelector.CanFinish();
    for (CombatBoardHunterContainer* hunter : _formation->Hunters())
    {
        hunter->SetButtonInteractable(selectingHunters());
        hunter->SetCharacterSelectedState(Contains(_hunterSelector.SelectedHunters, hunter->CharacterPlayer()));
    }
}

// Looking things up.

void CombatBoardUI::ViewStatusEffects(int seat)
{
    const CombatBoardCharacterContainer& bearer = ContainerOf(State().PlayerAt(seat));
    ShowEffects(*bearer.statusEffects(), "combat_individual_effects",
                {{"{player}", bearer.characterName().toStdString()}});
}

void CombatBoardUI::ViewGlobalHunterStatusEffects()
{
    ShowEffects(*_globalHunterStatusEffects, "combat_global_hunter_effects", {});
}

void CombatBoardUI::ShowMorvaneCombatDiscardsButton()
{
    ShowCards(CardsOf(State().MorvaneCombatCards.Discard, State()), "card_discards_morvane_combat");
}

void CombatBoardUI::OnMorvaneCombatDiscardsChanged()
{
    // Tests `_gameState` directly, because the event can arrive with no combat on the board, where
    // `State` would fail.
    _hasDiscards = _gameState && !_gameState->MorvaneCombatCards.Discard.IsEmpty();
}

void CombatBoardUI::ShowCharactersInCombatButton()
{
    const CombatState& combat = State().CombatState;
    CardList cards;
    for (const Player* hunter : combat.Hunters())
        cards.push_back(&hunter->CharacterSheet());
    // The vampire's card takes the place of Morvane's sheet, as his figure does on the board.
    if (combat.VampireInCombat)
        cards.push_back(&combat.VampireInCombat->GetCard(State()));
    else
        cards.push_back(&State().MorvanePlayer().CharacterSheet());
    ShowCards(std::move(cards), "ui_characters_in_combat");
}

void CombatBoardUI::ShowCards(CardList cards, std::string titleKey)
{
    // Not awaited, so the fight goes on behind the open cards. `EndCombat` closes the same dialog
    // if it is still open by then.
    _cardCarouselDialog->ShowCards(std::move(cards), std::move(titleKey), true, false).Forget();
}

void CombatBoardUI::ShowEffects(const StatusEffectList& effects, std::string titleKey, LocaleParams titleParams)
{
    // Opened without waiting, like `ShowCards`, but with a text to each card and parameters for
    // the title.
    _cardCarouselDialog
        ->ShowCardsWithText(effects.Captioned(), std::move(titleKey), true, false, nullptr, std::move(titleParams))
        .Forget();
}
}
