/*
 * Holds the cards, choices and effects of a combat and moves them from round to round. Morvane's
 * cards go from the deck to his hand, are played and discarded, and return to the deck at the end.
 * A hunter has a full combat hand and a list of what he may choose now; the card he used sits out
 * the next round. `SetupCombatCards` must run before the rounds, and `PassCombatRound` after each
 * one that does not end the fight. The hash takes in nearly all of this, so even the order of a
 * list matters.
 */
#include "controller/combat/combat_state.h"

#include "cards/definitions/item_card_data.h"
#include "cards/in_play/combat_status_effect.h"
#include "controller/combat/status_effects.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Crovask::Core
{
namespace
{
/// Goes by position, so an effect that adds or removes others changes which of them are still to come.
Task<> ResolveEach(const std::vector<StatusEffectPtr>& instances, StatusPlayTriggers trigger, GameState& state,
                   GameController& controller)
{
    // This is no coroutine and may return before the task has finished, so `trigger`, a parameter
    // of its own, is captured by value.
    return ForAll(instances, [trigger, &state, &controller](const StatusEffectPtr& instance) {
        return instance->ResolveStatusEffect(trigger, state, controller);
    });
}

template <typename Ref>
int IdOrNull(const std::optional<Ref>& card)
{
    return card ? card->ID : NullCardID;
}

// An empty list adds a marker, so it still leaves a trace in the hash.
void HashSeats(Hasher& hasher, const std::vector<Player*>& players)
{
    if (players.empty())
        hasher.Add(NoSeat);
    for (const Player* player : players)
        hasher.Add(player->Seat);
}

void HashCards(Hasher& hasher, const std::vector<MorvaneCombatCardRef>& cards)
{
    if (cards.empty())
        hasher.Add(NullCardID);
    for (const CardRef& card : cards)
        hasher.Add(card.ID);
}

// A hunter with an empty hand still adds his seat, but a map without hunters adds nothing.
void HashCards(Hasher& hasher, const SlotMap<Player*, std::vector<ItemCardRef>>& hands)
{
    for (const auto& [hunter, cards] : hands)
    {
        hasher.Add(hunter->Seat);
        for (const CardRef& card : cards)
            hasher.Add(card.ID);
    }
}

void HashCards(Hasher& hasher, const SlotMap<Player*, ItemCardRef>& choices)
{
    for (const auto& [hunter, card] : choices)
        hasher.Add({hunter->Seat, card.ID});
}
}

// Compares addresses, so it must be given the game's own player object and not a copy.
bool CombatState::Involves(const Player& player) const
{
    return Contains(PlayersInCombat, &player);
}

void CombatantList::push_back(Player* player)
{
    // The storage has a fixed size, and the next line would write past its end.
    Require(_count < _players.size(), "A combat holds no more than {} players", _players.size());
    _players[_count++] = player;
}

// Gives a copy in the order of `PlayersInCombat`, so callers can remove players while they go
// through it.
CombatantList CombatState::Hunters() const
{
    CombatantList hunters;
    for (Player* player : PlayersInCombat)
        if (player->IsHunter())
            hunters.push_back(player);
    return hunters;
}

void CombatState::SetupCombatCards(GameState& state, const std::vector<ItemCardRef>& defaultHunterCombatCards)
{
    RNGDebug::Log("CombatState::SetupCombatCards performing ShuffleDiscardIntoDeck");
    // Comes before the refill below, so that Morvane's first hand can draw on the earlier discards
    // as well.
    state.MorvaneCombatCards.ShuffleDiscardIntoDeck(state.Random);
    for (Player* player : PlayersInCombat)
    {
        if (player->IsMorvane())
        {
            RefillMorvanesHand(state);
            continue;
        }
        // His combat items, then the cards every hunter fights with.
        const std::vector<ItemCardRef>& items = player->Hand().ItemCards;
        std::vector<ItemCardRef> hand;
        hand.reserve(items.size() + defaultHunterCombatCards.size());
        std::ranges::copy_if(items, std::back_inserter(hand),
                             [&](ItemCardRef item) { return item.Data(state).AsCombatCard() != nullptr; });
        hand.insert(hand.end(), defaultHunterCombatCards.begin(), defaultHunterCombatCards.end());
        // Both lists start out equal. The hand says what he still owns in this combat, the
        // playable list what he may choose this round.
        HunterCombatHands.Add(player, hand);
        HunterPlayableCards.Add(player, std::move(hand));
    }
}

// Expects a choice from every hunter still present and from Morvane. The choices are put away
// before they are reset, and the hand is refilled last.
void CombatState::PassCombatRound(GameState& state, int saveVersion)
{
    for (Player* hunter : Hunters())
        RestChosenCard(hunter);
    EngagedHunterCardCancelled = false;
    PlottingOfferedCancellation = false;
    MorvaneCardCancellationSource.reset();

    const MorvaneCombatCardRef played = MorvaneChosenCombatCard.value();
    MorvanePlayedCombatCards.reserve(GameConfig::MAX_MORVANE_COMBAT_CARDS_PLAYED);
    MorvanePlayedCombatCards.push_back(played);
    // Must precede the refill, which only fills gaps: one card leaves, so one is drawn. Since
    // version 16 the played card is in the discard pile by then, so a reshuffle can include it.
    RemoveFirst(MorvaneCombatHand, played);
    // Older games have discarded it already, before the hunters' cards resolved.
    if (saveVersion >= 16)
        state.MorvaneCombatCards.DiscardToBack(played);
    MorvaneChosenCombatCard.reset();
    EngagedHunter = nullptr;
    RefillMorvanesHand(state);
}

// Swaps the card just used with the one that sat out. With 4, 7 and 9 playable, using 4 leaves 7
// and 9. Using 7 next leaves 9, and 4 comes back, giving 9 and 4 while 7 rests.
void CombatState::RestChosenCard(Player* hunter)
{
    std::vector<ItemCardRef>& playable = HunterPlayableCards.At(hunter);
    const ItemCardRef chosen = HunterChosenCards.At(hunter);
    RemoveFirst(playable, chosen);
    const ItemCardRef* rested = HunterLastTurnChosenCards.Find(hunter);
    // An item he has lost in the meantime is no longer in his hand and does not come back.
    if (rested && Contains(HunterCombatHands.At(hunter), *rested))
        playable.push_back(*rested);
    // Overwritten only after the earlier entry has been used, as `rested` points into this map.
    HunterLastTurnChosenCards[hunter] = chosen;
    HunterChosenCards.Remove(hunter);
}

void CombatState::RefillMorvanesHand(GameState& state)
{
    // A combat starts from a cleared state, so its first refill would otherwise grow the hand a card at a time.
    MorvaneCombatHand.reserve(GameConfig::MORVANE_COMBAT_HAND_SIZE);
    // Counts attempts, not cards gained, so the loop ends even if the deck has nothing to give.
    for (auto held = std::ssize(MorvaneCombatHand); held < GameConfig::MORVANE_COMBAT_HAND_SIZE; ++held)
        AddCombatCardToHand(state);
}

// Reshuffles before it draws, if required. If there is still no card, the hand stays one short and
// only the log tells of it.
void CombatState::AddCombatCardToHand(GameState& state)
{
    RNGDebug::Log("CombatState::AddCombatCardToHand performing Morvane Combat cards ShuffleDiscardIntoDeckIfRequired");
    state.MorvaneCombatCards.ShuffleDiscardIntoDeckIfRequired(state.Random);
    if (const auto card = state.MorvaneCombatCards.Deck.Take())
        MorvaneCombatHand.push_back(*card);
    else
        Log::Error("Failed to find a combat card");
}

// Returns the unplayed hand to the pile and shuffles the pile into the deck. The hand itself is
// not emptied here; `RunCombat` clears the state later.
void CombatState::FinishCombat(GameState& state)
{
    // Up to version 15 this can discard his last card a second time. Saves of those versions rely on the copy.
    for (const MorvaneCombatCardRef card : MorvaneCombatHand)
        state.MorvaneCombatCards.DiscardToBack(card);
    RNGDebug::Log("CombatState::FinishCombat performing ShuffleDiscardIntoDeck");
    state.MorvaneCombatCards.ShuffleDiscardIntoDeck(state.Random);
}

void CombatState::RemoveItemCard(ItemCardRef card, Player& hunter)
{
    // A hunter without a combat hand is passed over, which also guards the `At` below:
    // `SetupCombatCards` adds both lists together.
    if (std::vector<ItemCardRef>* hand = HunterCombatHands.Find(&hunter))
    {
        RemoveFirst(*hand, card);
        RemoveFirst(HunterPlayableCards.At(&hunter), card);
    }
}

// Takes its own copy of the characters, since the combat's list shrinks during the loop.
Task<> CombatState::RemoveCharactersFromCombat(std::vector<Player*> characters, GameState& state,
                                               GameController& controller)
{
    for (Player* character : characters)
    {
        character->IsMesmerized = false;
        co_await RemoveAllCharacterStatusEffects(*character, state, controller);
        RemoveFirst(PlayersInCombat, character);
        // Later steps of the round test for null to see that the engaged hunter is gone.
        if (EngagedHunter == character)
            EngagedHunter = nullptr;
        // Saved hashes rely on his playable cards staying behind until the combat is cleared.
        HunterCombatHands.Remove(character);
        HunterChosenCards.Remove(character);
        HunterLastTurnChosenCards.Remove(character);
    }
}

// The players' own effects come first, in list order, and the ones shared by the hunters after
// them.
Task<> CombatState::TriggerStatusEffects(StatusPlayTriggers trigger, GameState& state, GameController& controller)
{
    co_await ForAll(PlayersInCombat,
                    [&](Player* player) { return TriggerPlayerStatusEffects(*player, trigger, state, controller); });
    co_await ResolveEach(HunterGlobalStatusEffects, trigger, state, controller);
}

Task<> CombatState::TriggerPlayerStatusEffects(Player& player, StatusPlayTriggers trigger, GameState& state,
                                               GameController& controller)
{
    return ResolveEach(player.CombatStatusEffects, trigger, state, controller);
}

// Only plain pointers are kept, so the effects in the list must stay alive until
// `ResolveAndClearEndOfCardResolveEffect` has run.
void CombatState::AddEndOfCardResolveEffect(const EffectList& effects)
{
    for (const auto& effect : effects)
        _endOfCardResolveEffects.push_back(effect.get());
}

Task<> CombatState::ResolveAndClearEndOfCardResolveEffect(Seats playerIds, CardRef cardRef, GameState& state,
                                                          GameController& controller)
{
    co_await ForAll(_endOfCardResolveEffects, [&](const ICardResolveEffect* effect) {
        return effect->Resolve(playerIds, cardRef, state, controller);
    });
    // Emptied once all have resolved, so that the next card does not run them again.
    _endOfCardResolveEffects.clear();
}

// The hash depends on the order of these calls. Swapping two or adding a field changes it for the
// same game, and saved hashes would no longer agree.
void CombatState::CalculateHash(Hasher& hasher, const GameState& state) const
{
    HashCardOrNull(hasher, VampireInCombat, state);
    HashSeats(hasher, PlayersInCombat);
    HashCards(hasher, HunterCombatHands);
    HashCards(hasher, HunterPlayableCards);
    HashCards(hasher, HunterChosenCards);
    HashCards(hasher, HunterLastTurnChosenCards);
    hasher.Add(IdOrNull(MorvaneChosenCombatCard));
    HashCards(hasher, MorvaneCombatHand);
    HashCards(hasher, MorvanePlayedCombatCards);
    HashSeats(hasher, CardEffectTargets);
    for (const StatusEffectPtr& instance : HunterGlobalStatusEffects)
        hasher.Add(instance->SourceCardRef.ID);
    // Only the number of waiting effects is counted, not which ones they are.
    hasher.Add(static_cast<int>(_endOfCardResolveEffects.size()));
    hasher.Add({IdOrNull(EscapeAsBatResolvedCard), EngagedHunter ? EngagedHunter->Seat : NoSeat,
                EngagedHunterCardCancelled, IdOrNull(MorvaneCardCancellationSource), InCombat, CombatCancelled,
                VampireEnraged, PlottingOfferedCancellation});
}
}
