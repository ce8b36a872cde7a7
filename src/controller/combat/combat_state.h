#pragma once

#include "cards/card_ref.h"
#include "cards/card_rules.h"
#include "cards/play_triggers.h"
#include "runtime/slot_map.h"
#include "runtime/task.h"
#include "state/fwd.h"
#include "state/murmur3.h"

#include <array>
#include <optional>
#include <vector>

namespace Crovask::Core
{
/// Players of a combat, held in place rather than on the heap: the hunters among the combatants are asked for several
/// times in every round.
class CombatantList
{
public:
    using value_type = Player*;
    using const_iterator = Player* const*;
    using iterator = const_iterator;

    void push_back(Player* player);

    Player* const* begin() const { return _players.data(); }
    Player* const* end() const { return _players.data() + _count; }
    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    Player* operator[](std::size_t index) const { return _players[index]; }

private:
    std::array<Player*, SeatCount> _players{};
    std::size_t _count = 0;
};

/// The one combat that is being fought or set up. It is hashed, so the order of its lists and maps is part of a save.
class CombatState
{
public:
    bool MorvaneCardCancelled() const { return MorvaneCardCancellationSource.has_value(); }
    bool HasVampireInCombat() const { return VampireInCombat.has_value(); }
    bool EscapeAsBatResolved() const { return EscapeAsBatResolvedCard.has_value(); }
    bool Involves(const Player& player) const;
    /// The hunters among `PlayersInCombat`, in that order.
    CombatantList Hunters() const;

    void Clear() { *this = {}; }

    /// Deals each hunter his combat items and the default cards, and Morvane a hand from his reshuffled deck.
    void SetupCombatCards(GameState& state, const std::vector<ItemCardRef>& defaultHunterCombatCards);
    /// Closes a round: each hunter's card rests for the next one, and Morvane's is replaced.
    void PassCombatRound(GameState& state, int saveVersion);
    /// Draws a card for Morvane. His hand stays short when deck and discard pile are both empty.
    void AddCombatCardToHand(GameState& state);
    /// Shuffles Morvane's hand back into his deck.
    void FinishCombat(GameState& state);
    void RemoveItemCard(ItemCardRef card, Player& hunter);
    /// Leaves the view as it is; `Core::RemoveCharactersFromCombat` also updates that.
    Task<> RemoveCharactersFromCombat(std::vector<Player*> characters, GameState& state, GameController& controller);

    /// Resolves the effects on each combatant, then those on all hunters.
    Task<> TriggerStatusEffects(StatusPlayTriggers trigger, GameState& state, GameController& controller);
    static Task<> TriggerPlayerStatusEffects(Player& player, StatusPlayTriggers trigger, GameState& state,
                                             GameController& controller);

    /// Queues effects, which must outlive the combat, to run when the current card finishes.
    void AddEndOfCardResolveEffect(const EffectList& effects);
    Task<> ResolveAndClearEndOfCardResolveEffect(Seats playerIds, CardRef cardRef, GameState& state,
                                                 GameController& controller);

    void CalculateHash(Hasher& hasher, const GameState& state) const;

    /// Fought instead of Morvane, whose player then stands for it.
    std::optional<VampireEncounterCardRef> VampireInCombat;
    std::vector<Player*> PlayersInCombat;
    SlotMap<Player*, std::vector<ItemCardRef>> HunterCombatHands;
    /// The part of each hand that may be chosen this round.
    SlotMap<Player*, std::vector<ItemCardRef>> HunterPlayableCards;
    SlotMap<Player*, ItemCardRef> HunterChosenCards;
    SlotMap<Player*, ItemCardRef> HunterLastTurnChosenCards;
    std::optional<MorvaneCombatCardRef> MorvaneChosenCombatCard;
    std::vector<MorvaneCombatCardRef> MorvaneCombatHand;
    std::vector<MorvaneCombatCardRef> MorvanePlayedCombatCards;
    /// Whom he engaged in each round, and whether he had a choice. Only the computer reads it; it is not hashed.
    std::vector<std::pair<int, bool>> MorvaneEngagedHunterChoicesHistory;

    /// The hunters picked as targets of the card being resolved.
    std::vector<Player*> CardEffectTargets;
    std::vector<StatusEffectPtr> HunterGlobalStatusEffects;
    std::optional<MorvaneCombatCardRef> EscapeAsBatResolvedCard;
    /// Null between rounds, and once he has left the combat.
    Player* EngagedHunter = nullptr;
    bool EngagedHunterCardCancelled = false;
    std::optional<CardRef> MorvaneCardCancellationSource;
    /// From the entry to the board until `Clear`.
    bool InCombat = false;
    bool CombatCancelled = false;
    bool VampireEnraged = false;
    bool PlottingOfferedCancellation = false;

private:
    void RestChosenCard(Player* hunter);
    void RefillMorvanesHand(GameState& state);

    std::vector<const ICardResolveEffect*> _endOfCardResolveEffects;
};
}
