#pragma once

#include "cards/card_ref.h"
#include "cards/play_triggers.h"
#include "controller/trade/trade.h"
#include "runtime/completion_source.h"
#include "runtime/task.h"
#include "state/card_choice.h"
#include "state/fwd.h"
#include "state/localisation.h"
#include "state/map/connection_type.h"
#include "state/map/token_type.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Core
{
class LocationData;
struct Path;
class PlayerHand;
class RegionData;

/// One option of a card's choice.
struct ChoiceButton
{
    std::string TextKey;
    bool Enabled = true;
    bool LeadsToMoreChoices = false;
};

/// One line of a notice: a text whose one parameter is filled with `Value`.
struct NoticeLine
{
    std::string TextKey;
    std::string ParamName;
    std::string Value;
};

enum class CombatVisualsUpdateMode
{
    All,
    HuntersOnly,
    MorvaneOnly,
};

/// The rules' only way to the people at this device.
///
/// - A task completes when its step has been shown, and the game waits for it. No operation changes the game state.
/// - A prompt is only ever put to a local human: the seat in its first seat parameter, or Morvane where it bears his
///   name. It enqueues exactly one action of the class that its comment names before it completes. A refusal is an
///   action too, so that people, the computer, other machines and replays all answer through the log.
/// - References stay valid until the task completes.
class IUIDelegate
{
public:
    virtual ~IUIDelegate() = default;

    // Mounting, set-up, the clock and the shared device.

    /// The first call a newly installed view gets: it builds everything it shows from the state, a running combat too.
    virtual Task<> MountRoutine(GameState& state, GameController& controller) = 0;
    virtual void ShowSaveAnim() = 0;
    /// Turns to the seat that is about to place its piece.
    virtual Task<> SetupSetupPhase(int playerIdx) = 0;
    /// Prompt: `HunterPlacementAction`.
    virtual Task<> ChooseHunterStartingLocation(int idx) = 0;
    /// Prompt: `MorvanePlacementAction`.
    virtual Task<> ChooseMorvaneStartingLocation(int idx) = 0;
    virtual Task<> UpdatePhase(bool switchPlayer) = 0;
    virtual Task<> UpdateDayOfWeek() = 0;
    virtual Task<> UpdateInfluenceIfRequired(bool animated) = 0;
    /// Hands a shared device from one human to another; nothing when the same person plays both seats.
    virtual Task<> PassControlToPlayer(int idx, int idToPassTo) = 0;
    /// With `triggerAutoActions` the seat's automatic steps run, such as a defeated hunter's pass.
    virtual Task<> SwitchToPlayer(int idx, bool passControl, bool enableActionButtons, bool triggerAutoActions) = 0;
    virtual Task<> GoToNextPlayer() = 0;
    virtual Task<> ReturnControlToTurnPlayer(bool triggerAutoActions) = 0;
    virtual void SetIsResolvingCards(bool value) = 0;
    virtual Task<> DoMorvaneVictory() = 0;
    virtual Task<> DoHunterVictory() = 0;

    // Notices.

    /// The description's one parameter is filled with the texts of `descriptionParamKeys`, joined into a list.
    virtual Task<> RunOkDialog(std::string titleKey, std::string descriptionKey, std::string descriptionParamName = {},
                               std::vector<std::string> descriptionParamKeys = {}) = 0;
    virtual Task<> RunOkDialog(std::string titleKey, LocaleParam titleParam, std::string descriptionKey,
                               std::vector<LocaleParam> descriptionParams) = 0;
    virtual Task<> RunOkDialog(std::string titleKey, std::vector<NoticeLine> descriptionParamList) = 0;
    virtual Task<> RunDamagePreventedDialog(int damage, Player& player) = 0;
    virtual Task<> RunDamagedDialog(Player& player) = 0;
    virtual Task<> RunHospitalisedDialog(Player& player) = 0;
    virtual Task<> RunDehospitalisedDialog(Player& player) = 0;
    virtual Task<> RunBiteRemovedDialog(Player& player) = 0;
    virtual Task<> RunBecomeUndelayedActionDialog(int idx) = 0;
    virtual Task<> RunBecomeDelayedDialog(int idx) = 0;
    virtual Task<> RunPsychicBondResult(const RegionData& region, bool morvaneThere) = 0;
    virtual Task<> RunViewCharacterDialog(Player& character) = 0;

    // The end of a turn action.

    virtual Task<> MoveActionComplete(int idx, bool triggerAutoActions) = 0;
    virtual Task<> ReserveRailTicketComplete(int idx) = 0;
    virtual Task<> SupplyActionComplete(int idx) = 0;
    virtual Task<> RestActionComplete(int idx) = 0;
    virtual Task<> SearchActionComplete(int idx) = 0;
    virtual Task<> TradeActionComplete(int idx, int tradeeIdx) = 0;
    virtual Task<> UndelayActionComplete(int idx) = 0;
    virtual Task<> AmbushComplete(int ambushedIdx) = 0;
    /// The seat's action was spent without a move: a pass, or a card that costs the action.
    virtual Task<> PassAction(int idx) = 0;
    virtual Task<> PostFreeEventCardResolve(Player& player) = 0;
    virtual Task<> MorvanePenaltyComplete() = 0;
    virtual Task<> MorvaneFinishedPhase() = 0;

    // Moving pieces.

    virtual Task<> MovePlayer(int idx, const Path& path, ConnectionType typeOfConnection) = 0;
    virtual void UpdateAllPlayersAtLocation(const CVKNode& location) = 0;
    /// Prompt: `MorvaneMoveByRoad` or `MorvaneMoveBySea`. `unoccupied` rules out the hunters' locations.
    virtual Task<> CardMorvaneMovement(int maxMovement, ConnectionType connection, bool unoccupied,
                                       std::optional<CardRef> locationAttachedCard, bool recordAction,
                                       bool morvaneExclusiveRoadMode) = 0;
    /// Prompt: `MoveByRoad`, `MoveByRail` or `MoveBySea`.
    virtual Task<> CardHunterMovement(int idx, int maxMovement, ConnectionType connection, bool useRailTicket,
                                      bool recordAction) = 0;
    /// Prompt: `MoveByRail`.
    virtual Task<> SpecialRailMovementFromDiscardedTicket(int idx, RailTicketRef railTicketToMoveOn) = 0;
    virtual Task<> UseRailTicket(int idx, RailTicketRef ticket) = 0;
    /// Morvane picks a destination. Nothing is enqueued: the caller makes the action.
    virtual Task<const CVKNode*> MorvaneChooseLocation(ConnectionType connectionType, int maxMoves) = 0;
    /// As `MorvaneChooseLocation`; node 0 means that he stays and hides.
    virtual Task<const CVKNode*> MorvaneChooseWolfFormLocation(int maxMoves) = 0;
    /// Prompt: `MorvaneMoveHunterAction`.
    virtual Task<> MorvaneChooseHunterBatsMovement(int targetIdx) = 0;
    /// Prompt: `MorvaneMoveHunterAction`. Without `allowedNodes` any node in reach will do.
    virtual Task<> MorvaneMoveHunter(int targetIdx, ConnectionType connectionType, int maxMovement, bool useRailTicket,
                                     bool recordAction, std::optional<std::vector<const CVKNode*>> allowedNodes) = 0;
    /// Prompt: `SelectHunterHospitalAction`.
    virtual Task<> MorvaneChooseHunterHospital(std::vector<const CVKNode*> hospitalChoices, Player& player) = 0;

    // Showing cards.

    virtual Task<> RunRevealCardDialog(int idx, CardRef revealed) = 0;
    /// `idx` is `NoSeat` for the cards of a deck.
    virtual Task<> RunRevealCardsDialog(int idx, std::vector<CardRef> cards) = 0;
    virtual Task<> RunViewHandDialog(int idx, std::optional<CardRef> centreCard) = 0;
    /// With `passToPlayers` a shared device goes to the card's player first, and back afterwards.
    virtual Task<> RunInvokeCardDialog(int idx, CardRef card, std::string titleKey, bool passToPlayers) = 0;
    virtual Task<> RunDiscardHiddenEventCardDialog(int idx, EventCardRef card) = 0;
    virtual Task<> ShowCardReceive(int idx, CardRef card) = 0;
    virtual Task<> ShowDiscardAnim(int idx, CardRef discarded) = 0;
    virtual Task<> PostHandChange(Player& player) = 0;

    // Playing cards and choosing their targets.

    /// Prompt: `InvokeEventCardsAction` when `multiChoice`, else `InvokeEventCardAction`. True when a card was chosen.
    virtual Task<bool> RunOptionalEventCardDialog(int idx, EventPlayTriggers playTriggers, bool multiChoice) = 0;
    /// Prompt: `InvokeItemCardsAction` when `multiChoice`, else `InvokeItemCardAction`.
    virtual Task<> RunOptionalItemCardChoiceDialog(int hunterIdx, ItemPlayTriggers playTriggers, bool multiChoice) = 0;
    /// Prompt: `InvokeEventCardAction`.
    virtual Task<> RunChoosePlayEventCardImmediatelyDialog(int idx, EventCardRef eventCardRef, std::string titleKey,
                                                           std::vector<ChoiceButton> choices) = 0;
    /// Prompt: `SelectCardResolveEffectAction`.
    virtual Task<> RunChooseResolveEffectDialog(int idx, std::string title, std::vector<ChoiceButton> choices,
                                                CardRef associatedCard) = 0;
    /// Prompt: `YesNoChoiceAction`.
    virtual Task<> RunYesNoChoiceActionDialog(int playerIdx, std::string titleKey) = 0;
    /// Prompt: `SelectEventCardPlayerTargetAction`.
    virtual Task<> ChooseEventCardPlayerTargets(int idx, std::vector<Player*> playerChoices, int maxChoices,
                                                bool optional) = 0;
    /// Prompt: `SelectEventCardCityTargetAction`.
    virtual Task<> ChooseEventCardCityTargets(int idx, int choices, std::string selectPurposeKey,
                                              std::vector<const LocationData*> exclusions) = 0;
    /// Prompt: `SelectEventCardLocationTargetAction`.
    virtual Task<> ChooseEventCardTrailTargets(int idx, int minSelected, int maxSelected,
                                               std::vector<HideoutPtr> locations) = 0;
    /// Prompt: `BecomeDelayedJoinCombatAction` when `forCombat`, else `BecomeDelayedAction`; by `NoSeat` to decline.
    virtual Task<> HunterChooseDelay(int idx, bool forCombat) = 0;

    // Discarding, revealing and keeping cards.

    /// Prompt: `DiscardItemCardAction`, down to the hand limit.
    virtual Task<> DiscardItemCard(int idx, const PlayerHand& hand) = 0;
    /// Prompt: `DiscardEventCardAction`, of `ExcessEventCards` among the `DiscardableEventCards`.
    virtual Task<> DiscardEventCard(int idx, const PlayerHand& hand) = 0;
    /// Prompt: `DiscardRailTicketAction`, making room for a new ticket.
    virtual Task<> ReserveDiscardRailTicket(int idx, const PlayerHand& hand) = 0;
    /// Prompt: `DiscardRailTicketAction`, down to the limit after a trade.
    virtual Task<> TradeDiscardRailTicket(int idx, const PlayerHand& hand) = 0;
    /// Prompt: `SetHunterRevealedCardsAction`.
    virtual Task<> HunterChooseRevealedCards(int playerIdx, bool optional, bool manual) = 0;
    /// Prompt: `RevealEventCardsAction` or `RevealItemCardsAction`, by card type.
    virtual Task<> HunterChooseReveal(HunterCardChoiceDialogParams parameters) = 0;
    /// Prompt: `DiscardEventCardAction`, `DiscardItemCardAction` or `DiscardRailTicketAction`, by card type.
    virtual Task<> HunterChooseDiscard(HunterCardChoiceDialogParams parameters) = 0;
    /// Prompt: `KeepPeekedEventCardAction` or `KeepPeekedItemCardAction`.
    virtual Task<> HunterPeekAndChooseKeep(HunterCardChoiceDialogParams parameters, bool handleExceedHandLimit) = 0;
    /// Prompt: `DiscardEncounterCardsAction`.
    virtual Task<> DiscardEncounterCards(int playerIdx, std::vector<EncounterCardRef> cards, int minToDiscard,
                                         int maxToDiscard, bool replenish) = 0;
    /// Prompt: `ReceiveMorvaneEventCardFromDiscardAction`.
    virtual Task<> MorvaneChooseEventCardFromDiscard(std::vector<EventCardRef> cards) = 0;
    /// Prompt: `MorvaneDiscardHunterCardAction`.
    virtual Task<> MorvaneDiscardHunterCard(int targetIdx, std::vector<CardRef> choices) = 0;

    // The trail, lairs and encounters.

    virtual void UpdateTrail() = 0;
    virtual Task<> UpdateHideout(HideoutPtr hideout) = 0;
    virtual void UpdateEncounterCardsOnHideout(HideoutPtr hideout) = 0;
    virtual void ShowLairDialog() = 0;
    /// Prompt: `InvokeEncounterCardsAction`. `hideHideout` is the space whose Hide card covers `location`, or null.
    virtual Task<> RunMorvaneChooseAmbushDialog(HideoutPtr location, HideoutPtr hideHideout) = 0;
    /// Prompt: `SearchOrderedEncountersAction`.
    virtual Task<> ChooseSearchedEncounterCardOrder(int playerIdx, std::vector<EncounterCardRef> encounters,
                                                    int locationId) = 0;
    /// Prompt: `MatureOrderedEncountersAction`.
    virtual Task<> MorvaneChooseMaturedEncounterCardOrder() = 0;
    /// Prompt: `ResolveEffectAgainstSpecificHuntersAction`.
    virtual Task<> MorvaneChooseHunterResolveEffects(EncounterCardRef cardToResolve) = 0;
    /// Prompt: the same, among the given hunters.
    virtual Task<> MorvaneChooseHunterResolveEffects(EncounterCardRef cardToResolve, std::vector<Player*> hunters,
                                                     bool optional) = 0;
    /// Prompt: `ResolveEffectInLocationAction`.
    virtual Task<> MorvaneChooseNodeResolveEffects(EncounterCardRef cardToResolve,
                                                   std::vector<const CVKNode*> filteredNodes,
                                                   std::string selectPurposeKey) = 0;
    /// Prompt: `PlaceEncounterCardAction`.
    virtual Task<> MorvanePlaceEncounterOnHideout(int hideoutIdx, bool hideoutIsLair) = 0;
    /// Prompt: `ConvertHideoutToLairAction`.
    virtual Task<> MorvaneChooseConvertToLair(HideoutPtr hideout) = 0;
    /// Prompt: `ClearLairsAction`.
    virtual Task<> MorvaneChooseClearLairs(int minSelected) = 0;
    /// Prompt: `PlaceRumourTokenAction`.
    virtual Task<> MorvaneChoosePlaceRumourToken() = 0;

    // Tokens.

    /// Prompt: `PlaceNodeTokenAction` or `PlaceConnectionTokenAction`.
    virtual Task<> ChoosePlaceToken(int idx, TokenType tokenType, std::vector<const CVKNode*> filteredNodes,
                                    int tokenOnNodeCount) = 0;
    /// Prompt: `RemoveNodeTokenAction` or `RemoveConnectionTokenAction`.
    virtual Task<> ChooseRemoveToken(int idx, TokenType tokenType, std::vector<TokenPtr> tokens) = 0;
    virtual Task<> RunTokenRemovedDialog(TokenType tokenType, const CVKNode& location) = 0;

    // Combat.

    /// Prompt: `CancelCombatAction`.
    virtual Task<> MorvaneChooseFogSkipCombat() = 0;
    virtual Task<> EnterCombatState(std::vector<Player*> playersInCombat) = 0;
    virtual Task<> PresentCombatCards() = 0;
    virtual Task<> UpdatePlayerCombatInfo(std::vector<Player*> playersInCombat, CombatVisualsUpdateMode updateMode) = 0;
    virtual void ShowCombatCentreText(std::string messageKey, std::string messageParamName,
                                      std::vector<std::string> messageParamKey) = 0;
    /// Prompt: `HunterSelectCombatCardAction`.
    virtual Task<> ChooseCombatCard(int idx, Player& selectingPlayer, std::vector<ItemCardRef> playerHand) = 0;
    /// Prompt: `MorvaneSelectCombatOptionsAction`.
    virtual Task<> MorvaneChooseCombatOptions(std::vector<Player*> playersInCombat) = 0;
    /// Lays down, face down, the card of a combatant who is not a human at this device.
    virtual void PlaceRemotePlayerChosenCard(Player& player) = 0;
    virtual Task<> RevealMorvaneCombatCard(MorvaneCombatCardRef card) = 0;
    virtual Task<> RevealHunterCombatCard(Player& player, ItemCardRef card, std::vector<Player*> playersInCombat) = 0;
    virtual Task<> HideHunterCombatCard(Player& player) = 0;
    virtual Task<> DisplayShowdownResult(Player& player, bool morvaneCardCancelled) = 0;
    /// Prompt: `SelectCombatCardEffectTargetAction`.
    virtual Task<> ChooseCardEffectTargets(int idx, int minSelection, int maxSelection,
                                           std::vector<Player*> playersInCombat, bool engagedFaceMorvane) = 0;
    virtual Task<> EndHunterSelection(std::vector<Player*> playersInCombat, Player* engagedHunter) = 0;
    /// Prompt: `PlottingSelectCardAction`.
    virtual Task<> PlottingSelectCombatCard() = 0;
    /// Runs `uiCallback` at most once, at the animation's trigger point. `endOfAnimationSource` may be null; it is
    /// completed with whether the animation was played.
    virtual Task<> PlayCombatCardAnimation(Player& player, std::function<Task<>()> uiCallback, std::string animation,
                                           std::shared_ptr<CompletionSource<bool>> endOfAnimationSource) = 0;
    virtual Task<> AddCharacterStatusEffect(StatusEffectPtr effectInstance, Player& player) = 0;
    virtual Task<> RemoveCharacterStatusEffect(StatusEffectPtr effectInstance, Player& player) = 0;
    virtual Task<> AddGlobalHunterStatusEffect(StatusEffectPtr effectInstance) = 0;
    virtual Task<> RemoveGlobalHunterStatusEffect(StatusEffectPtr effectInstance) = 0;
    virtual Task<> RemoveCharactersFromCombat(std::vector<Player*> charactersToRemove,
                                              std::vector<Player*> playersInCombat) = 0;
    /// Resets the board between two rounds.
    virtual Task<> RefreshCombatLoop(std::vector<Player*> playersInCombat) = 0;
    virtual Task<> ExitCombatState(std::vector<Player*> playersInCombat) = 0;
    /// Prompt: `EscapeAsBatChoiceAction`. Without `canMove` the view only says so, and answers no.
    virtual Task<> EscapeAsBatChoiceDialog(bool canMove) = 0;

    // Trade.

    /// Prompt, for the tradee: `ConfirmTradeAction`.
    virtual Task<> RunConfirmTradeDialog(int traderIdx, int tradeeIdx, bool eventCardTrade) = 0;
    /// Prompt, for the trader: tells him of the refusal and enqueues a `TradeConcludedMarker`.
    virtual Task<> CancelTradeDialog(int traderIdx, int tradeeIdx) = 0;
    /// Prompt, for `currentProposer`: `TradeProposalAction`.
    virtual Task<> RunTradeDialog(int traderIdx, int tradeeIdx, int currentProposer, bool eventCardTrade,
                                  std::optional<Trade> currentTrade) = 0;
    /// Shows the trade, read-only, while the other side decides.
    virtual void OpenWaitTradeDialog(int traderIdx, int tradeeIdx, bool eventCardTrade,
                                     std::optional<Trade> currentTrade) = 0;
    virtual Task<> CloseWaitTradeDialog() = 0;
    /// Prompt: `TradeProposalAction`.
    virtual Task<> RunOldTradeDialog(int proposerIdx, int traderIdx, int tradeeIdx, bool eventCardTrade,
                                     std::optional<Trade> currentTrade) = 0;
    /// Prompt: `TradeProposalResponseAction`.
    virtual Task<> RunOldTradeReviewDialog(int reviewerIdx, int traderIdx, int tradeeIdx, Trade currentTrade) = 0;

    // Waiting for other machines. A wait may be stopped more than once.

    virtual void StartWaitingForRemotePlayer(int idx) = 0;
    virtual void StopWaitingForRemotePlayer(int idx) = 0;
    virtual void StartWaitingForOtherPlayerTrade(int trader1Idx, int trader2Idx) = 0;
    virtual void StopWaitingForOtherPlayerTrade(int trader1Idx, int trader2Idx) = 0;
};
}
