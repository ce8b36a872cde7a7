#pragma once

#include "cards/in_play/encounter_state.h"
#include "cards/in_play/event_state.h"
#include "cards/piles/card_factory.h"
#include "controller/combat/combat_state.h"
#include "state/game_config.h"
#include "state/hideout.h"
#include "state/map/blocking_manager.h"
#include "state/map/map_graph.h"
#include "state/played_actions.h"
#include "state/players/player.h"
#include "state/seeded_random.h"
#include "state/turn.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Crovask::Core
{
/// Everything about one game that can change. The same configuration and actions always rebuild the same state.
/// Made by GameStateFactory; destroying it leaves nothing subscribed to any event.
class GameState
{
public:
    static constexpr const char* ALLY_NAME_KEY = "{allyName}";

    // The first three are raised on every write, whether or not the value changed.
    static inline Event<int> OnInfluenceChanged;
    static inline TaskEvent<int> OnDespairChanged;
    static inline Event<bool> OnSetupPhaseStateChanged;
    /// The flag tells that the game is still being set up.
    static inline TaskEvent<bool, Hideout&> OnHideoutAddedToTrail;
    static inline Event<> OnLastKnownMorvaneLocationUpdated;

    /// The cards come by reference: a collection that is moved leaves an index behind, and a new empty index
    /// allocates.
    GameState(GameConfig config, std::shared_ptr<const MapLayout> map, CardCollections&& cards,
              std::array<PlayerSetup, SeatCount> players);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    ~GameState();

    // Seats and places. An index from outside is safe here: a bad one throws.

    Player& PlayerAt(int seat);
    const Player& PlayerAt(int seat) const;
    /// As PlayerAt, and Morvane's seat throws too.
    Player& HunterAt(int seat);
    const Player& HunterAt(int seat) const;
    Player& MorvanePlayer() { return Players[MorvaneSeat]; }
    const Player& MorvanePlayer() const { return Players[MorvaneSeat]; }
    std::span<Player, HunterCount> Hunters() { return std::span(Players).first<HunterCount>(); }
    std::span<const Player, HunterCount> Hunters() const { return std::span(Players).first<HunterCount>(); }

    /// By ID. Node 0 stands for nowhere.
    const std::vector<CVKNode>& Nodes() const { return Pathfinding.GetNodes(); }
    const CVKNode& RequireNode(int id) const { return Pathfinding.RequireNode(id); }

    // The course of the game.

    bool IsOnlineGame() const { return Config.GameType == GameConfig::eGameType::Network; }
    bool IsSetupPhase() const { return _isSetupPhase; }
    void SetSetupPhase(bool isSetupPhase);

    bool IsResolvingCards() const { return !_resolvingCards.empty(); }
    bool IsResolving(CardRef card) const;
    void AddResolvingCard(CardRef card);
    void RemoveResolvingCard(CardRef card);

    // Events that change the rules while they are active.

    bool IsLongNight() const { return EventState.InPlayCardsContainsCard("Long Night"); }
    bool IsRenewedVigor() const { return EventState.InPlayCardsContainsCard("Renewed Vigor"); }
    bool IsSpeedyTelegraph() const { return EventState.InPlayCardsContainsCard("Speedy Telegraph"); }
    bool IsDevilishPower() const { return EventState.InPlayCardsContainsCard("Devilish Power"); }
    bool IsNocturnalVisit() const { return EventState.InPlayCardsContainsCard("Nocturnal Visit"); }
    bool IsDarknessReturns() const { return EventState.InPlayCardsContainsCard("Darkness Returns"); }
    bool IsUnearthlySwiftness() const { return EventState.InPlayCardsContainsCard("Unearthly Swiftness"); }

    // Shuffles.

    /// The first draws of every game. The location deck keeps its order.
    void ShuffleAll();
    void ShuffleEncounterDiscardIntoDeck();
    void ShuffleItemDiscardIntoDeck();
    void ShuffleHunterEventDiscardIntoDeck();
    void ShuffleMorvaneEventDiscardIntoDeck();

    // The fingerprint that each log entry stores. It leaves out the piles, the clock, the configuration, the actions
    // spent in this phase and what the computer knows.

    std::uint32_t GetHash() const;
    void CalculateHash(Hasher& hasher) const;

    // Actions spent in this phase (turn_permissions.cpp).

    /// The action must be owned by an ActionPtr.
    void RecordPlayerAction(const IGameAction& action, int saveVersion);
    bool PlayerFinishedActions(const Player& player) const;
    bool PlayerFinishedActions(int seat) const { return PlayerFinishedActions(PlayerAt(seat)); }
    bool AllHuntersFinishedActions() const;

    // What a player may do now (turn_permissions.cpp). A question about movement may apply that player's blockers.

    bool CanPlayerMove(const Player& player, bool ignorePhaseCheck = false) const;
    bool CanPlayerMoveByRoad(const Player& player, bool ignorePhaseCheck = false) const;
    bool CanPlayerMoveByRail(const Player& player) const;
    bool CanPlayerMoveBySea(const Player& player, bool ignorePhaseCheck = false) const;
    bool CanPlayerPass(const Player& player) const;
    bool CanHunterReserveRailTicket(const Player& hunter) const;
    bool CanHunterSupply(const Player& hunter) const;
    bool CanHunterRest(const Player& hunter) const;
    bool CanHunterSearch(const Player& hunter) const;
    bool CanHunterTrade(const Player& hunter) const;
    /// Whether the other would do as a partner, were the hunter free to trade.
    bool CanHunterTradeWith(const Player& hunter, const Player& other) const;
    bool CanHunterUseSpecialAbility(const Player& hunter) const;
    bool CanHunterUseSpecialAction(const Player& hunter, const GameController& controller) const;
    bool CanMorvaneUseCards(const GameController& controller) const;
    /// He has to move, and has neither a way out nor a power card.
    bool IsMorvaneCornered() const;

    // The trail and the lairs (trail.cpp).

    /// Gives the hideout that this one pushed off the trail, if any.
    Task<HideoutPtr> AddHideoutToTrail(HideoutPtr hideout, GameController& controller);
    /// A combat card goes back on its deck; the other cards are the caller's to deal with.
    void RemoveHideoutFromTrail(HideoutPtr hideout);
    /// Spaces count from 1, the newest. Numbers off the trail are ignored.
    void RemoveSpacesFromTrail(int saveVersion, const std::vector<int>& spaces);
    /// False, with nothing changed, for a hideout that is no lair. The caller announces the clearing.
    bool DiscardLair(HideoutPtr lair, int saveVersion);
    /// Looks along the trail from the newest and then at the lairs; null when there is none.
    HideoutPtr TryGetHideout(int locationCardId) const;
    HideoutPtr TryGetHideout(const LocationData* location) const;
    /// The Hide card that he laid while staying at this hideout, or null. A lair never has one.
    HideoutPtr TryGetHideSpace(const HideoutPtr& hideout) const;
    /// An encounter on a Hide card counts for the place he hid at.
    bool LocationIsOnTrailAndHasEncounter(const LocationData* location) const;
    /// Tells Morvane's piece which nodes the trail now bars.
    void ForceUpdateMorvanePathfinderTrail();

    Seats GetHunterIndexesAtLocation(const LocationData* location) const;
    Seats GetHunterIndexesAtHideout(const Hideout& hideout) const;
    /// The given hunter, when there, changes places with the first.
    Seats GetHunterIndexesAtHideoutWithActivePlayerFirst(const Hideout& hideout, int playerIdx) const;
    bool AreAnyHuntersAtLocation(const LocationData* location) const;
    void AddPlayerToCombatState(Player& player, int saveVersion);

    // Influence and despair (tracks.cpp). The changes keep them within their tracks.

    void ChangeInfluence(int amount);
    void IncreaseInfluence(int amount) { ChangeInfluence(amount); }
    void DecreaseInfluence(int amount) { ChangeInfluence(-amount); }
    /// Under the rumour rule a rise also earns as many rumour tokens, even at the top of the track.
    Task<> ChangeDespair(int amount);
    Task<> IncreaseDespair(int amount) { return ChangeDespair(amount); }
    Task<> DecreaseDespair(int amount) { return ChangeDespair(-amount); }

    // Allies (allies.cpp). Each side has one at most: a new one sends the old one to the discards.

    bool HunterAllyInPlay() const { return HunterAlly && !HunterAlly->IsNull(); }
    bool MorvaneAllyInPlay() const { return MorvaneAlly && !MorvaneAlly->IsNull(); }
    Task<> AddHunterAlly(int allyPlayerIndex, EventCardRef ally, IUIDelegate& view);
    Task<> AddMorvaneAlly(EventCardRef ally, IUIDelegate& view);
    Task<> RemoveHunterAlly(IUIDelegate& view);
    Task<> RemoveMorvaneAlly(IUIDelegate& view);
    /// The hunters' ally answers first.
    Task<> TriggerAllyCondition(EventPlayTriggers triggers, GameController& controller);

    // What the computer's hunters know of Morvane.

    /// Keeps the report only when it is of a later day than the one held.
    void UpdateLocationRevealedForAI(int locationNodeIndex, int adjustedTurnLocationVisited);
    /// Null when he has not been traced yet.
    const CVKNode* LastKnownMorvaneLocationNode() const;
    /// Both fade from 1 to 0 as the days pass.
    float ConfidenceInLastKnownLocationData() const;
    float ConfidenceInPsychicBondData() const;

    /// The game's own copy, which debug edits may change. A save keeps the one that the game started with.
    GameConfig Config;
    /// The log is being replayed: nobody is asked and nothing is shown.
    bool Preloading = false;
    /// Tells parallel copies apart in the log. The game being played is 0.
    int RealityIndex = 0;
    SeededRandom Random;
    Core::Turn Turn{*this};

    ItemCardCollection ItemCards;
    EncounterCardCollection EncounterCards;
    EventCardCollection EventCards;
    LocationCardCollection LocationCards;
    MorvaneCombatCardCollection MorvaneCombatCards;
    RailTicketCollection RailTickets;

    CVKBreadthFirstSearch Pathfinding;
    CVKBlockingManager BlockingManager{Pathfinding};
    std::array<Player, SeatCount> Players;
    PlayedActions CurrentPhasePlayedActions;
    /// Newest first.
    std::vector<HideoutPtr> LocationTrail;
    /// Oldest first.
    std::vector<HideoutPtr> Lairs;

    Core::CombatState CombatState;
    Cards::EncounterState EncounterState{ItemCards};
    Cards::EventState EventState{*this};
    std::optional<EventCardRef> HunterAlly;
    std::optional<EventCardRef> MorvaneAlly;

    int Influence = 0;
    int Despair = 0;
    int RumourTokenPoolCount;

    int LastKnownMorvaneLocationNodeIndex = -1;
    /// The day on which he is reckoned to have been there.
    int LastKnownMorvaneLocationVisitedTurnCount = -1;
    int PsychicBondRegionIndex = -1;
    /// The day of the last bond.
    int PsychicBondTurnCount = 0;
    /// Whether he was in that region.
    bool PsychicBondResult = false;

private:
    void ShuffleEventDiscardIntoDeck(EventCardType side);
    Task<> RemoveAlly(std::optional<EventCardRef> ally, IUIDelegate& view, std::string okTitle, std::string okMessage);
    Task<> ResolveAllyEffect(int allyPlayerIndex, EventPlayTriggers triggers, std::optional<EventCardRef> ally,
                             GameController& controller);

    bool _isSetupPhase = true;
    CardRefs _resolvingCards;
    /// The hunter who played the hunters' ally.
    int _hunterAllyPlayerIndex = NoSeat;
    /// Those made for the players; after them, so that they end first.
    Subscriptions _seatSubscriptions;
};
}
