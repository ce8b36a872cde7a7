/*
 * Stands in for a screen so that the game's coroutines can run straight through: most overrides
 * ignore their arguments and hand back a finished task from `Done`, and the `void` ones have empty
 * bodies. A caller that awaits such a task has nothing to wait for, so control stays with the
 * rules, and the answer to a prompt has to come from elsewhere, as it does from the log in a
 * replay. Nothing is stored here or written to the game, so the calls need no particular order.
 */
#pragma once

#include "controller/ui_delegate.h"

namespace Crovask::Core
{
/// The view of a replay: it shows nothing, asks nobody and completes at once. Only the two prompts that return their
/// answer, rather than log it, fail.
class NullUIDelegate : public IUIDelegate
{
public:
    /// It has no state, so one serves every game.
    static NullUIDelegate& Instance();
    // Keeps neither reference, so nothing dangles here when a game is destroyed and another runs
    // through the same instance. A field that remembered either one would break that sharing.
    Task<> MountRoutine(GameState&, GameController&) override { return Done(); }
    void ShowSaveAnim() override {}
    // `override` makes the compiler refuse a signature that no longer matches `IUIDelegate`. A
    // function that is added there as pure virtual has to be added here too, or `Instance` could
    // not make its object.
    Task<> SetupSetupPhase(int) override { return Done(); }
    Task<> ChooseHunterStartingLocation(int) override { return Done(); }
    Task<> ChooseMorvaneStartingLocation(int) override { return Done(); }
    Task<> UpdatePhase(bool) override { return Done(); }
    Task<> UpdateDayOfWeek() override { return Done(); }
    Task<> UpdateInfluenceIfRequired(bool) override { return Done(); }
    Task<> PassControlToPlayer(int, int) override { return Done(); }
    Task<> SwitchToPlayer(int, bool, bool, bool) override { return Done(); }
    Task<> GoToNextPlayer() override { return Done(); }
    // No current seat is remembered by the calls above, so there is none to restore, and this may
    // come without an earlier `PassControlToPlayer` or `SwitchToPlayer`.
    Task<> ReturnControlToTurnPlayer(bool) override { return Done(); }
    // The flag is dropped, not held: a `true` needs no later `false`, and a replay that stops
    // halfway leaves nothing set for the next game.
    void SetIsResolvingCards(bool) override {}
    Task<> DoMorvaneVictory() override { return Done(); }
    Task<> DoHunterVictory() override { return Done(); }

    // All three overloads are needed, because a name declared in this class hides the base's
    // others of the same name. With one left out, a call through the `NullUIDelegate&` that
    // `Instance` returns would not see it.
    Task<> RunOkDialog(std::string, std::string, std::string, std::vector<std::string>) override { return Done(); }
    Task<> RunOkDialog(std::string, LocaleParam, std::string, std::vector<LocaleParam>) override { return Done(); }
    Task<> RunOkDialog(std::string, std::vector<NoticeLine>) override { return Done(); }
    // The player comes as a reference that could be written through, here and in the notices
    // below, but is left untouched: what the rules have set stays as it was.
    Task<> RunDamagePreventedDialog(int, Player&) override { return Done(); }
    Task<> RunDamagedDialog(Player&) override { return Done(); }
    Task<> RunHospitalisedDialog(Player&) override { return Done(); }
    Task<> RunDehospitalisedDialog(Player&) override { return Done(); }
    Task<> RunBiteRemovedDialog(Player&) override { return Done(); }
    Task<> RunBecomeUndelayedActionDialog(int) override { return Done(); }
    Task<> RunBecomeDelayedDialog(int) override { return Done(); }
    Task<> RunPsychicBondResult(const RegionData&, bool) override { return Done(); }
    Task<> RunViewCharacterDialog(Player&) override { return Done(); }

    Task<> MoveActionComplete(int, bool) override { return Done(); }
    Task<> ReserveRailTicketComplete(int) override { return Done(); }
    Task<> SupplyActionComplete(int) override { return Done(); }
    Task<> RestActionComplete(int) override { return Done(); }
    Task<> SearchActionComplete(int) override { return Done(); }
    Task<> TradeActionComplete(int, int) override { return Done(); }
    Task<> UndelayActionComplete(int) override { return Done(); }
    Task<> AmbushComplete(int) override { return Done(); }
    Task<> PassAction(int) override { return Done(); }
    Task<> PostFreeEventCardResolve(Player&) override { return Done(); }
    Task<> MorvanePenaltyComplete() override { return Done(); }
    Task<> MorvaneFinishedPhase() override { return Done(); }

    // The path is not walked, so a move of five nodes is over as soon as one of none, and no piece
    // is moved in the game state from here.
    Task<> MovePlayer(int, const Path&, ConnectionType) override { return Done(); }
    void UpdateAllPlayersAtLocation(const CVKNode&) override {}
    // The optional card is never read, so an empty one needs no test. The same holds for the
    // optional list of nodes in `MorvaneMoveHunter`.
    Task<> CardMorvaneMovement(int, ConnectionType, bool, std::optional<CardRef>, bool, bool) override
    {
        return Done();
    }
    Task<> CardHunterMovement(int, int, ConnectionType, bool, bool) override { return Done(); }
    Task<> SpecialRailMovementFromDiscardedTicket(int, RailTicketRef) override { return Done(); }
    Task<> UseRailTicket(int, RailTicketRef) override { return Done(); }
    // This and the next cannot end with `Done()`: their task carries the chosen node back to the
    // caller, and a null or arbitrary node would pass for a choice that nobody made. Neither is a
    // coroutine, so the failure comes at the call itself, not when the task is awaited. A replay
    // has to get these choices without calling them.
    Task<const CVKNode*> MorvaneChooseLocation(ConnectionType, int) override;
    Task<const CVKNode*> MorvaneChooseWolfFormLocation(int) override;
    Task<> MorvaneChooseHunterBatsMovement(int) override { return Done(); }
    Task<> MorvaneMoveHunter(int, ConnectionType, int, bool, bool, std::optional<std::vector<const CVKNode*>>) override
    {
        return Done();
    }
    Task<> MorvaneChooseHunterHospital(std::vector<const CVKNode*>, Player&) override { return Done(); }

    Task<> RunRevealCardDialog(int, CardRef) override { return Done(); }
    Task<> RunRevealCardsDialog(int, std::vector<CardRef>) override { return Done(); }
    Task<> RunViewHandDialog(int, std::optional<CardRef>) override { return Done(); }
    Task<> RunInvokeCardDialog(int, CardRef, std::string, bool) override { return Done(); }
    Task<> RunDiscardHiddenEventCardDialog(int, EventCardRef) override { return Done(); }
    Task<> ShowCardReceive(int, CardRef) override { return Done(); }
    Task<> ShowDiscardAnim(int, CardRef) override { return Done(); }
    Task<> PostHandChange(Player&) override { return Done(); }

    // `Done()` does not fit here, as the caller expects a `bool`. It gets `false` whatever is
    // passed: seat 2 with the flag set is answered just as seat 0 without it. The item card prompt
    // below returns no value, so it can end like the rest.
    Task<bool> RunOptionalEventCardDialog(int, EventPlayTriggers, bool) override
    {
        return Task<bool>::FromResult(false);
    }
    Task<> RunOptionalItemCardChoiceDialog(int, ItemPlayTriggers, bool) override { return Done(); }
    Task<> RunChoosePlayEventCardImmediatelyDialog(int, EventCardRef, std::string, std::vector<ChoiceButton>) override
    {
        return Done();
    }
    Task<> RunChooseResolveEffectDialog(int, std::string, std::vector<ChoiceButton>, CardRef) override
    {
        return Done();
    }
    // The yes or no is not in the return type, so a finished task says only that the dialog is
    // over. It must not be read as either answer.
    Task<> RunYesNoChoiceActionDialog(int, std::string) override { return Done(); }
    // The list comes by value and goes when the call ends; it holds plain pointers, so the players
    // themselves are not affected.
    Task<> ChooseEventCardPlayerTargets(int, std::vector<Player*>, int, bool) override { return Done(); }
    Task<> ChooseEventCardCityTargets(int, int, std::string, std::vector<const LocationData*>) override
    {
        return Done();
    }
    Task<> ChooseEventCardTrailTargets(int, int, int, std::vector<HideoutPtr>) override { return Done(); }
    Task<> HunterChooseDelay(int, bool) override { return Done(); }

    // Discards nothing and enqueues no answer. A `Question` relies on its human prompt to enqueue
    // what the seat decides, so a prompt that is opened on this view ends without having supplied
    // one.
    Task<> DiscardItemCard(int, const PlayerHand&) override { return Done(); }
    Task<> DiscardEventCard(int, const PlayerHand&) override { return Done(); }
    Task<> ReserveDiscardRailTicket(int, const PlayerHand&) override { return Done(); }
    Task<> TradeDiscardRailTicket(int, const PlayerHand&) override { return Done(); }
    Task<> HunterChooseRevealedCards(int, bool, bool) override { return Done(); }
    Task<> HunterChooseReveal(HunterCardChoiceDialogParams) override { return Done(); }
    Task<> HunterChooseDiscard(HunterCardChoiceDialogParams) override { return Done(); }
    Task<> HunterPeekAndChooseKeep(HunterCardChoiceDialogParams, bool) override { return Done(); }
    Task<> DiscardEncounterCards(int, std::vector<EncounterCardRef>, int, int, bool) override { return Done(); }
    Task<> MorvaneChooseEventCardFromDiscard(std::vector<EventCardRef>) override { return Done(); }
    Task<> MorvaneDiscardHunterCard(int, std::vector<CardRef>) override { return Done(); }

    // No picture of the trail is kept here, so none can go stale when a refresh is skipped.
    void UpdateTrail() override {}
    Task<> UpdateHideout(HideoutPtr) override { return Done(); }
    void UpdateEncounterCardsOnHideout(HideoutPtr) override {}
    void ShowLairDialog() override {}
    Task<> RunMorvaneChooseAmbushDialog(HideoutPtr, HideoutPtr) override { return Done(); }
    Task<> ChooseSearchedEncounterCardOrder(int, std::vector<EncounterCardRef>, int) override { return Done(); }
    Task<> MorvaneChooseMaturedEncounterCardOrder() override { return Done(); }
    Task<> MorvaneChooseHunterResolveEffects(EncounterCardRef) override { return Done(); }
    Task<> MorvaneChooseHunterResolveEffects(EncounterCardRef, std::vector<Player*>, bool) override { return Done(); }
    Task<> MorvaneChooseNodeResolveEffects(EncounterCardRef, std::vector<const CVKNode*>, std::string) override
    {
        return Done();
    }
    Task<> MorvanePlaceEncounterOnHideout(int, bool) override { return Done(); }
    Task<> MorvaneChooseConvertToLair(HideoutPtr) override { return Done(); }
    Task<> MorvaneChooseClearLairs(int) override { return Done(); }
    Task<> MorvaneChoosePlaceRumourToken() override { return Done(); }

    // The map is the same after this call as before it: no token is placed here, and none is
    // removed by the next function.
    Task<> ChoosePlaceToken(int, TokenType, std::vector<const CVKNode*>, int) override { return Done(); }
    Task<> ChooseRemoveToken(int, TokenType, std::vector<TokenPtr>) override { return Done(); }
    Task<> RunTokenRemovedDialog(TokenType, const CVKNode&) override { return Done(); }

    Task<> MorvaneChooseFogSkipCombat() override { return Done(); }
    // No combat is remembered, so `RefreshCombatLoop` and `ExitCombatState` have nothing to check.
    // A replay may stop between entering and leaving without passing a half-finished combat on to
    // the next user of the shared instance.
    Task<> EnterCombatState(std::vector<Player*>) override { return Done(); }
    Task<> PresentCombatCards() override { return Done(); }
    Task<> UpdatePlayerCombatInfo(std::vector<Player*>, CombatVisualsUpdateMode) override { return Done(); }
    void ShowCombatCentreText(std::string, std::string, std::vector<std::string>) override {}
    Task<> ChooseCombatCard(int, Player&, std::vector<ItemCardRef>) override { return Done(); }
    Task<> MorvaneChooseCombatOptions(std::vector<Player*>) override { return Done(); }
    void PlaceRemotePlayerChosenCard(Player&) override {}
    Task<> RevealMorvaneCombatCard(MorvaneCombatCardRef) override { return Done(); }
    Task<> RevealHunterCombatCard(Player&, ItemCardRef, std::vector<Player*>) override { return Done(); }
    Task<> HideHunterCombatCard(Player&) override { return Done(); }
    Task<> DisplayShowdownResult(Player&, bool) override { return Done(); }
    Task<> ChooseCardEffectTargets(int, int, int, std::vector<Player*>, bool) override { return Done(); }
    Task<> EndHunterSelection(std::vector<Player*>, Player*) override { return Done(); }
    Task<> PlottingSelectCombatCard() override { return Done(); }
    Task<> PlayCombatCardAnimation(Player&, std::function<Task<>()>, std::string,
                                   std::shared_ptr<CompletionSource<bool>>) override;
    Task<> AddCharacterStatusEffect(StatusEffectPtr, Player&) override { return Done(); }
    Task<> RemoveCharacterStatusEffect(StatusEffectPtr, Player&) override { return Done(); }
    Task<> AddGlobalHunterStatusEffect(StatusEffectPtr) override { return Done(); }
    Task<> RemoveGlobalHunterStatusEffect(StatusEffectPtr) override { return Done(); }
    Task<> RemoveCharactersFromCombat(std::vector<Player*>, std::vector<Player*>) override { return Done(); }
    Task<> RefreshCombatLoop(std::vector<Player*>) override { return Done(); }
    Task<> ExitCombatState(std::vector<Player*>) override { return Done(); }
    Task<> EscapeAsBatChoiceDialog(bool) override { return Done(); }

    Task<> RunConfirmTradeDialog(int, int, bool) override { return Done(); }
    Task<> CancelTradeDialog(int, int) override { return Done(); }
    Task<> RunTradeDialog(int, int, int, bool, std::optional<Trade>) override { return Done(); }
    // Opens nothing, so `CloseWaitTradeDialog` has nothing to close and may come without it. Only
    // the closing returns a task, so only that one can be awaited.
    void OpenWaitTradeDialog(int, int, bool, std::optional<Trade>) override {}
    Task<> CloseWaitTradeDialog() override { return Done(); }
    Task<> RunOldTradeDialog(int, int, int, bool, std::optional<Trade>) override { return Done(); }
    Task<> RunOldTradeReviewDialog(int, int, int, Trade) override { return Done(); }

    void StartWaitingForRemotePlayer(int) override {}
    // A stop may come without a start: `LeaderOrder::Confirm` calls this for the seat of the
    // action it confirms without asking whether a wait was begun. No count is kept here, so a stop
    // for seat 2 with no start before it changes nothing.
    void StopWaitingForRemotePlayer(int) override {}
    void StartWaitingForOtherPlayerTrade(int, int) override {}
    void StopWaitingForOtherPlayerTrade(int, int) override {}

private:
    // Static, as it needs nothing from the instance. The overrides above can use it before its
    // declaration because member bodies are compiled as though they followed the whole class.
    static Task<> Done() { return Task<>::Completed(); }
};
}
