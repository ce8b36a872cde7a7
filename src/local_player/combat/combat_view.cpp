/*
 * Puts a combat on the combat board and carries a person's choices back to the game. Many methods
 * pass straight through to the board. The choosing ones wait for a pick and then enqueue an action
 * that holds it; where the choice is secret, the device goes to the chooser before that.
 * EnterCombatState and ExitCombatState frame the whole: the first notes who gets the device back
 * and starts the board, the second returns the device and closes the board.
 */
#include "local_player/combat/combat_view.h"

#include "actions/replies/combat_replies.h"
#include "cards/definitions/combat_card_data.h"
#include "dialogs/combat/combat_board_ui.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
// When the viewed seat is not played by a person here, the current holder is noted instead, so the
// end of the combat does not try to hand the device to a computer or a distant player.
Task<> CombatView::EnterCombatState(PlayerList playersInCombat)
{
    // In a resumed combat the holder is whoever chooses next, but the seat on screen is still the one whose turn it is.
    _holderBeforeCombat = Seat().IsViewingLocalHuman() ? Seat().PlayerIdx() : Seat().PassedToPlayerIdx();
    UIEvents::OnCombatStart();
    co_await Board().StartCombat(playersInCombat, State());
    // Effects that already stand in the state, as they can in a resumed combat, are put on the
    // board once it has started. Later ones come through the Add methods below.
    for (const StatusEffectPtr& effect : State().CombatState.HunterGlobalStatusEffects)
        Board().AddGlobalHunterStatusEffect(effect);
    for (const Player* player : playersInCombat)
    {
        for (const StatusEffectPtr& effect : player->CombatStatusEffects)
            Board().AddCharacterStatusEffect(effect, *player);
    }
}

Task<> CombatView::PresentCombatCards()
{
    return Board().PresentCombatCards();
}

Task<> CombatView::UpdatePlayerCombatInfo(PlayerList playersInCombat, CombatVisualsUpdateMode updateMode)
{
    return Board().UpdatePlayerInfo(std::move(playersInCombat), updateMode);
}

// An empty messageParamName means that the text has no placeholder, and messageParamKey is then
// ignored. Otherwise the whole list becomes the single value of that placeholder.
void CombatView::ShowCombatCentreText(std::string messageKey, std::string messageParamName,
                                      std::vector<std::string> messageParamKey)
{
    LocaleParams values;
    if (!messageParamName.empty())
        values.emplace_back(messageParamName, Context().ListOf(messageParamKey));
    Board().ShowCentreTextPrelocalised(Context().Text(messageKey, values));
}

Task<> CombatView::RemoveCharactersFromCombat(PlayerList charactersToRemove, PlayerList)
{
    return Board().RemoveCharactersFromCombat(std::move(charactersToRemove));
}

// A game that is resumed just after Morvane's escape comes to these two without a board.

Task<> CombatView::RefreshCombatLoop(PlayerList)
{
    return Board().shown() ? Board().ResetCombat() : Task<>::Completed();
}

Task<> CombatView::ExitCombatState(PlayerList)
{
    if (!Board().shown())
        co_return;
    // The device goes back while the board still stands, and the end is announced only after the
    // board has closed. Once the game is decided, nobody is asked to hand anything over.
    if (_holderBeforeCombat != NoSeat && !Controller().EndGameCriteriaMet())
        co_await Seat().PassControlToPlayer(_holderBeforeCombat);
    co_await Board().EndCombat();
    UIEvents::OnCombatEnd();
}

// The cards.

void CombatView::PlaceRemotePlayerChosenCard(Player& player)
{
    Board().PlaceRemotePlayerChosenCard(player);
}

Task<> CombatView::RevealMorvaneCombatCard(MorvaneCombatCardRef card)
{
    return Board().RevealMorvaneCombatCard(card);
}

Task<> CombatView::RevealHunterCombatCard(Player& player, ItemCardRef card, PlayerList)
{
    return Board().RevealHunterCombatCard(player, card);
}

Task<> CombatView::HideHunterCombatCard(Player& player)
{
    Board().SetPlayerCombatCardBackState(player, true);
    return Board().HidePlayerCombatCard(player);
}

Task<> CombatView::DisplayShowdownResult(Player& player, bool morvaneCardCancelled)
{
    return Board().DisplayShowdownResult(player, morvaneCardCancelled);
}

Task<> CombatView::PlayCombatCardAnimation(Player& player, std::function<Task<>()> uiCallback, std::string animation,
                                           std::shared_ptr<CompletionSource<bool>> endOfAnimationSource)
{
    return Board().PlayCombatCardAnimation(player, std::move(uiCallback), std::move(animation),
                                           std::move(endOfAnimationSource));
}

// Status effects.

Task<> CombatView::AddCharacterStatusEffect(StatusEffectPtr effectInstance, Player& player)
{
    // The board's call leaves nothing to wait for; returning its void result through co_return
    // only gives the caller the Task it expects. The other three status effect methods do the
    // same.
    co_return Board().AddCharacterStatusEffect(std::move(effectInstance), player);
}

Task<> CombatView::RemoveCharacterStatusEffect(StatusEffectPtr effectInstance, Player& player)
{
    co_return Board().RemoveCharacterStatusEffect(effectInstance, player);
}

Task<> CombatView::AddGlobalHunterStatusEffect(StatusEffectPtr effectInstance)
{
    co_return Board().AddGlobalHunterStatusEffect(std::move(effectInstance));
}

Task<> CombatView::RemoveGlobalHunterStatusEffect(StatusEffectPtr effectInstance)
{
    co_return Board().RemoveGlobalHunterStatusEffect(effectInstance);
}

// Choices. Cards are chosen in secret, so a shared device goes to the chooser first.

Task<> CombatView::ChooseCombatCard(int idx, Player& selectingPlayer, std::vector<ItemCardRef> playerHand)
{
    co_await Seat().PassControlToPlayer(idx);
    const int cardID = co_await Board().ChooseCombatCard(selectingPlayer, CardsOf(playerHand, State()));
    // The action carries the seat and the card's ID. Nothing is changed in the state here; that is
    // left to whatever takes the action from the queue.
    co_await Context().Enqueue(HunterSelectCombatCardAction(idx, cardID));
}

// Card and hunter are asked for one after the other but go out in a single action, so the game
// does not get one without the other.
Task<> CombatView::MorvaneChooseCombatOptions(PlayerList playersInCombat)
{
    co_await Seat().PassControlToPlayer(MorvaneSeat);
    const MorvaneCombatCardRef card = co_await ChooseMorvanesCard();
    const Player* engaged = co_await ChooseEngagedHunter(Where(playersInCombat, &Player::IsHunter));
    co_await Context().Enqueue(MorvaneSelectCombatOptionsAction(MorvaneSeat, engaged->Seat, card.ID));
}

/// A card that would do nothing is played only after a warning.
Task<MorvaneCombatCardRef> CombatView::ChooseMorvanesCard()
{
    const Player& morvane = State().MorvanePlayer();
    // Goes round until the card has an effect or the person insists on it. A no to the warning
    // offers the hand again, read anew from the state.
    while (true)
    {
        const MorvaneCombatCardRef card(
            co_await Board().ChooseCombatCard(morvane, CardsOf(State().CombatState.MorvaneCombatHand, State())));
        const MorvaneCombatCardData& data = card.Data(State());
        if (data.IsEffective(morvane, card, State(), Controller()))
            co_return card;

        const LocaleParams named{{"{card}", data.GetLocalisedName(Context().Texts)}};
        if (co_await Dialogs().YesNo().ShowDialog(data.IneffectiveWarningMessageKey, named))
            co_return card;
        // Undoes the showing of the refused card before the next one is chosen.
        Board().SetPlayerCombatCardBackState(morvane, true);
    }
}

Task<Player*> CombatView::ChooseEngagedHunter(PlayerList hunters)
{
    // A lone hunter is engaged without a question. The list must not be empty: `at(0)` throws
    // then.
    if (hunters.size() < 2)
        co_return hunters.at(0);
    Player* engaged = co_await Board().SelectHunter(
        Context().Text("combat_select_engaged_hunter", {Context().PlayerParam(MorvaneSeat)}));
    co_await Board().EndHunterSelection(engaged);
    co_return engaged;
}

Task<> CombatView::ChooseCardEffectTargets(int idx, int minSelection, int maxSelection, PlayerList playersInCombat,
                                           bool engagedFaceMorvane)
{
    // Morvane is dropped from the list first. With him and one hunter in the combat, that hunter
    // becomes the target without a question, and minSelection and maxSelection play no part. With
    // him and two hunters the board asks.
    PlayerList targets = Where(playersInCombat, &Player::IsHunter);
    if (targets.size() > 1)
    {
        targets = co_await Board().SelectHunters(
            minSelection, maxSelection,
            Context().Text("combat_select_card_effect_targets", {Context().PlayerParam(idx)}));
        // Null tells the board that no hunter is to be singled out as the engaged one when the
        // selection closes.
        co_await Board().EndHunterSelection(engagedFaceMorvane ? State().CombatState.EngagedHunter : nullptr);
    }
    // Seats go into the action rather than pointers to players.
    co_await Context().Enqueue(SelectCombatCardEffectTargetAction(idx, Select(targets, &Player::Seat)));
}

Task<> CombatView::EndHunterSelection(PlayerList, Player* engagedHunter)
{
    return Board().EndHunterSelection(engagedHunter);
}

Task<> CombatView::PlottingSelectCombatCard()
{
    // The choice is made from Morvane's deck, not his combat hand, so the device must be his
    // before the cards are laid out.
    co_await Seat().PassControlToPlayer(MorvaneSeat);
    const int cardID = co_await Board().ChooseCombatCard(
        State().MorvanePlayer(), CardsOf(State().MorvaneCombatCards.Deck, State()), "combat_select_plotting_card");
    co_await Context().Enqueue(PlottingSelectCardAction(MorvaneSeat, cardID));
}

Task<> CombatView::EscapeAsBatChoiceDialog(bool canMove)
{
    // An action goes out on both paths. If he cannot move, the notice is only acknowledged and the
    // answer is false, so the game is not left waiting for a choice that could not be made.
    bool flies = false;
    if (canMove)
        flies = co_await Dialogs().YesNo().ShowDialog("combat_escape_as_bat_resolve");
    else
        co_await Dialogs().Ok().ShowOkDialog("card_name_Escape as Bat", "combat_escape_as_bat_unable_to_move");
    co_await Context().Enqueue(EscapeAsBatChoiceAction(MorvaneSeat, flies));
}
}
