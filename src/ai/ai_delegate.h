#pragma once

#include "cards/card_ref.h"
#include "runtime/task.h"
#include "state/card_choice.h"
#include "state/fwd.h"
#include "state/map/connection_type.h"
#include "state/map/token_type.h"

#include <optional>
#include <vector>

namespace Crovask::Core
{
class LocationData;
struct Trade;
}

namespace Crovask::Core::Cards
{
struct ResolveEffectOption;
}

namespace Crovask::Core::AI
{
/// The computer opponent: one operation for each question that the rules can put to a seat.
///
/// An operation reads the game, chooses, and enqueues exactly one action, the one that a person's answer would be. It
/// never executes that action, so a replay finds the answer in the log and does not come here at all. Chance comes from
/// `GameController::AIChance`. Nobody may ask a question that has no answer (an empty offer, a move with no
/// destination): that fails with a message. Arguments are not kept beyond the call.
class AIDelegate
{
public:
    AIDelegate() = delete;

    // Questions that both sides meet.

    /// Narrows `filteredNodes` to where the token can still go, and picks one of them at random.
    static Task<> ChoosePlaceToken(int seat, TokenType tokenType, const NodeList& filteredNodes, int tokenOnNodeCount,
                                   GameState& state, GameController& controller);
    static Task<> ChooseRemoveToken(int seat, TokenType tokenType, const std::vector<TokenPtr>& tokens,
                                    GameController& controller);
    /// Picks at random among the options whose conditions hold.
    static Task<> ChooseResolveEffect(int seat, const std::vector<ResolveEffectOption>& options, CardRef cardRef,
                                      GameState& state, GameController& controller);
    static Task<> ChooseYesNoResolveEffect(int seat, GameController& controller);
    /// A card that may be played as it is drawn always is.
    static Task<> ChoosePlayEventCardImmediately(int seat, CardRef eventCard, GameController& controller);
    static Task<> ChooseOptionalEventCard(int seat, EventPlayTriggers playTriggers, bool multiChoice, GameState& state,
                                          GameController& controller);
    static Task<> ChooseCombatCardEffectTargets(int seat, int maxSelection, const std::vector<Player*>& playersInCombat,
                                                GameController& controller);
    static Task<> ChooseEventCardPlayerTargets(int seat, const std::vector<Player*>& playerChoices, int maxChoices,
                                               GameController& controller);
    static Task<> ChooseTrailTargets(int seat, int choices, const std::vector<HideoutPtr>& hideouts, GameState& state,
                                     GameController& controller);
    static Task<> DiscardEncounterCards(int seat, const std::vector<EncounterCardRef>& encounterCards,
                                        int amountToDiscard, bool optional, bool replenish, GameController& controller);

    // Morvane's turn and his moves.

    static Task<> ChooseMorvaneStartingLocation(int seat, GameState& state, GameController& controller);
    /// One step of his phase: plays (and processes) his event cards, then acts, or passes once he has acted.
    static Task<> ChooseMorvaneActions(GameState& state, GameController& controller);
    /// His ordinary move, by road or sea, as far from the hunters as he can get, leaving an encounter behind.
    static Task<> ChooseMorvaneMoveLocation(GameState& state, GameController& controller);
    /// A move that a card gives him. `connectionType` is `Road`, `Sea` or `RoadAndSea`; `unoccupied` rules out the
    /// hunters' locations.
    static Task<> ChooseMorvaneMoveLocation(ConnectionType connectionType, int maxMoves, bool unoccupied,
                                            std::optional<CardRef> attachedCard, bool recordAction, GameState& state,
                                            GameController& controller);
    static constexpr auto RoadAndSea = static_cast<ConnectionType>(5);
    /// Where he runs as a wolf. Node 0 means that he stays and plays Hide with it; null that he can do neither.
    static const CVKNode* ChooseMorvaneWolfFormLocation(int maxMoves, GameState& state, GameController& controller);
    static Task<> MorvaneUsePowerCard(const PowerCard& powerCard, GameState& state, GameController& controller);

    // Morvane's trail, lairs and encounters.

    /// The encounter he would place now; none when he holds none. Enqueues nothing.
    static std::optional<EncounterCardRef> ChooseEncounterCard(const GameState& state);
    /// `hideHideout` is the space whose Hide card covers `hideout`, or null.
    static Task<> ChooseToAmbush(int hunterSeat, const Hideout& hideout, const Hideout* hideHideout, GameState& state,
                                 GameController& controller);
    static Task<> MorvaneChooseConvertToLair(const HideoutPtr& hideout, GameController& controller);
    static Task<> MorvaneChooseClearLairs(GameController& controller);
    static Task<> MorvaneChoosePlaceRumourToken(GameState& state, GameController& controller);
    static Task<> MorvaneChooseMaturedEncounterCardOrder(GameState& state, GameController& controller);
    /// Picks, among the offered hunters, the one who holds the most cards.
    static Task<> MorvaneChoiceHunterResolveEffects(CardRef encounterCard, const Seats& hunters, GameState& state,
                                                    GameController& controller);
    static Task<> MorvaneChooseNodeResolveEffects(CardRef encounterCard, const NodeList& filteredNodes,
                                                  GameController& controller);

    // Morvane in combat.

    static Task<> MorvaneChooseCombatCardAndTarget(GameState& state, GameController& controller);
    static Task<> MorvaneChoosePlottingCard(GameState& state, GameController& controller);
    /// He escapes when `canMove` and an unoccupied location is within a bat's reach.
    static Task<> MorvaneChooseEscapeAsBat(bool canMove, GameState& state, GameController& controller);
    static Task<> MorvaneChooseFogSkipCombat(GameState& state, GameController& controller);

    // Morvane's event cards, and what he does to hunters.

    static Task<> MorvaneDiscardEventCards(const std::vector<EventCardRef>& eventCards, int amountToDiscard,
                                           bool optional, GameController& controller);
    static Task<> MorvaneHoaxEventCardChoice(const std::vector<EventCardRef>& discardedCards,
                                             GameController& controller);
    /// Plays every usable card when `multiChoice`, else the first.
    static Task<> MorvaneChooseOptionalEventCard(EventPlayTriggers playTriggers, bool multiChoice, GameState& state,
                                                 GameController& controller);
    /// Whether a window offers this card of a hand. A second copy is left out when the first would forbid it by being
    /// in play. Pass one `confirmedCheckList`, empty at first, for all the cards of the window.
    static bool OptionalEventCardDialogCardCheck(EventCardRef eventCard, const Player& player,
                                                 EventPlayTriggers playTriggers,
                                                 std::vector<const EventCardData*>& confirmedCheckList,
                                                 const GameState& state, const GameController& controller);
    /// Drags a weak hunter to him, and sends any other away from his trail. Without `allowedNodes` the hunter may go
    /// wherever `maxMovement` steps take him.
    static Task<> MorvaneMoveHunter(int targetSeat, ConnectionType connectionType, int maxMovement, bool useRailTicket,
                                    bool recordAction, const std::optional<NodeList>& allowedNodes, GameState& state,
                                    GameController& controller);
    static Task<> MorvaneChooseHunterBatsMoveLocation(int targetSeat, GameState& state, GameController& controller);
    static Task<> MorvaneChooseHunterHospital(const NodeList& nodeChoices, GameController& controller);
    /// `choices` are event and item cards of the hunter's hand.
    static Task<> MorvaneDiscardHunterCard(int targetSeat, const std::vector<CardRef>& choices,
                                           GameController& controller);

    // The hunters' turns and moves.

    static Task<> HunterChooseStartingLocation(int seat, GameState& state, GameController& controller);
    /// The first computer hunter who has yet to finish this phase, or `NoSeat`.
    static int DetermineNextHunter(const GameState& state);
    static Task<> HunterChooseDayActions(GameState& state, GameController& controller);
    static Task<> HunterChooseNightActions(GameState& state, GameController& controller);
    /// One move toward where the hunter believes Morvane to be; a pass when he can go nowhere. A `maxMovesOverride` of
    /// -1 is his piece's own reach. No `connectionTypes` means a turn's move: every way that the phase allows.
    static Task<> HunterChooseMoveLocation(int seat, int maxMovesOverride, bool recordAction,
                                           std::vector<ConnectionType> connectionTypes, GameState& state,
                                           GameController& controller);
    /// The unrecorded move, without a ticket, that a card gives him: up to `maxMovement` steps by `connectionType`.
    static Task<> HunterChooseCardMove(int seat, ConnectionType connectionType, int maxMovement, GameState& state,
                                       GameController& controller);
    /// The rail journey that a card gives him, as far as the numbers of a ticket he has already discarded.
    static Task<> HunterChooseDiscardedTicketMove(int seat, RailTicketRef ticket, GameState& state,
                                                  GameController& controller);

    // The hunters' cards, combat and trades.

    /// Computer hunters decline every optional item.
    static Task<> HunterChooseOptionalItemCard(int seat, ItemPlayTriggers playTriggers, bool multiChoice,
                                               GameController& controller);
    static Task<> HunterChoiceDelay(int seat, bool toEnterCombat, GameState& state, GameController& controller);
    static Task<> HunterChoiceDiscard(const HunterCardChoiceDialogParams& parameters, GameState& state,
                                      GameController& controller);
    static Task<> HunterChoiceReveal(const HunterCardChoiceDialogParams& parameters, GameController& controller);
    static Task<> HunterChooseEventCardCityTarget(int seat, int choices,
                                                  const std::vector<const LocationData*>& exclusions, GameState& state,
                                                  GameController& controller);
    static Task<> HunterPeekAndChooseKeep(int seat, const std::vector<CardRef>& cardChoices, CardChoiceType cardType,
                                          bool handleExceedHandLimit, GameController& controller);
    static Task<> HunterChooseSearchedEncounterCardOrder(int seat, const std::vector<EncounterCardRef>& encounters,
                                                         int locationId, GameController& controller);
    static Task<> HunterChooseRevealedCards(int seat, GameState& state, GameController& controller);
    static Task<> HunterChooseCombatCard(int seat, GameState& state, GameController& controller);
    static Task<> HunterChooseConfirmTrade(int traderIdx, int tradeeIdx, bool tradeEventCards,
                                           GameController& controller);
    /// Accepts `currentTrade`, the other hunter's proposal; ends the trade when there is none to answer.
    static Task<> HunterProposeTrade(int seat, const Trade* currentTrade, GameController& controller);
    /// A proposal of the trade flow of save versions up to 25, made afresh from the two hands.
    static Task<> HunterProposeOldTrade(int seat, int traderIdx, int tradeeIdx, bool tradeEventCards,
                                        const Trade* currentTrade, GameState& state, GameController& controller);
};
}
