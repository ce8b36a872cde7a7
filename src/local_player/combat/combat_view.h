/*
 * Answers the game's combat calls for the people at this machine, through the combat board of the
 * context. Calls that return a Task let the game wait until the board or the person is done, while
 * the two that return void are not waited for. The only state of its own is the seat noted on
 * entering a combat and used on leaving it, so the two calls belong together in that order.
 */
#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// Stages a combat on the combat board, and turns a person's choices there into actions.
class CombatView : public virtual ViewTopic
{
public:
    Task<> EnterCombatState(PlayerList playersInCombat) override;
    Task<> PresentCombatCards() override;
    Task<> UpdatePlayerCombatInfo(PlayerList playersInCombat, CombatVisualsUpdateMode updateMode) override;
    void ShowCombatCentreText(std::string messageKey, std::string messageParamName,
                              std::vector<std::string> messageParamKey) override;
    // Only the first list is used.
    Task<> RemoveCharactersFromCombat(PlayerList charactersToRemove, PlayerList playersInCombat) override;
    // Does nothing when no board is shown.
    Task<> RefreshCombatLoop(PlayerList playersInCombat) override;
    // Without a board it neither hands the device over nor announces an end.
    Task<> ExitCombatState(PlayerList playersInCombat) override;

    void PlaceRemotePlayerChosenCard(Player& player) override;
    Task<> RevealMorvaneCombatCard(MorvaneCombatCardRef card) override;
    Task<> RevealHunterCombatCard(Player& player, ItemCardRef card, PlayerList playersInCombat) override;
    Task<> HideHunterCombatCard(Player& player) override;
    Task<> DisplayShowdownResult(Player& player, bool morvaneCardCancelled) override;
    Task<> PlayCombatCardAnimation(Player& player, std::function<Task<>()> uiCallback, std::string animation,
                                   std::shared_ptr<CompletionSource<bool>> endOfAnimationSource) override;

    Task<> AddCharacterStatusEffect(StatusEffectPtr effectInstance, Player& player) override;
    Task<> RemoveCharacterStatusEffect(StatusEffectPtr effectInstance, Player& player) override;
    Task<> AddGlobalHunterStatusEffect(StatusEffectPtr effectInstance) override;
    Task<> RemoveGlobalHunterStatusEffect(StatusEffectPtr effectInstance) override;

    // `idx` gets the device and is named in the action, while the board is given
    // `selectingPlayer`. The hand is turned into cards with the help of the state.
    Task<> ChooseCombatCard(int idx, Player& selectingPlayer, std::vector<ItemCardRef> playerHand) override;
    Task<> MorvaneChooseCombatOptions(PlayerList playersInCombat) override;
    // Asks only when more than one hunter is in the combat.
    Task<> ChooseCardEffectTargets(int idx, int minSelection, int maxSelection, PlayerList playersInCombat,
                                   bool engagedFaceMorvane) override;
    Task<> EndHunterSelection(PlayerList playersInCombat, Player* engagedHunter) override;
    Task<> PlottingSelectCombatCard() override;
    Task<> EscapeAsBatChoiceDialog(bool canMove) override;

private:
    // Const because the view itself does not change; the board it returns may still be altered.
    CombatBoardUI& Board() const { return Context().CombatBoard; }
    Task<MorvaneCombatCardRef> ChooseMorvanesCard();
    // Needs at least one hunter.
    Task<Player*> ChooseEngagedHunter(PlayerList hunters);

    /// The seat that gets the device back when the combat is over.
    int _holderBeforeCombat = NoSeat;
};
}
