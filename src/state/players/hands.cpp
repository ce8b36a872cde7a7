/*
 * Moves cards between hands, keeps Morvane's face-up cards in step with the event state, and feeds
 * the hands into the state hash. Exchanges go through PassOn, which moves only what the giver
 * really holds. The two tasks wait for the view and for effects midway, so the state, the hand and
 * the other references they use must outlive them.
 */
#include "state/players/hands.h"

#include "cards/card_events.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core
{
namespace
{
template <class TRef>
void PassOn(const std::vector<TRef>& cards, std::vector<TRef>& from, std::vector<TRef>& to)
{
    // A card that the giver lacks is skipped, so nothing is created or doubled: a card listed
    // twice but held once moves once. Moved cards join the end of the receiver's hand in the order
    // of the list.
    for (const TRef card : cards)
    {
        if (RemoveFirst(from, card))
            to.push_back(card);
    }
}

/// Straight from the pile's index, which the state hash does for every card in every hand after every action.
template <class TRef, class TCard>
void HashCards(const std::vector<TRef>& cards, const Cards::Index<TCard>& index, Hasher& hasher)
{
    for (const TRef card : cards)
        index.GetOrNull(card.ID).CalculateHash(hasher);
}
}

void PlayerHand::ExchangeItemCards(std::vector<ItemCardRef> cardsToTrade, PlayerHand& receiver)
{
    // The list is a copy, so a caller may pass the giver's own ItemCards to hand over everything;
    // the loop does not walk the vector it is shrinking.
    PassOn(cardsToTrade, ItemCards, receiver.ItemCards);
}

void PlayerHand::ExchangeEventCards(std::vector<EventCardRef> cardsToTrade, PlayerHand& receiver)
{
    PassOn(cardsToTrade, EventCards, receiver.EventCards);
}

void PlayerHand::CalculateHash(Hasher& hasher, const GameState& state) const
{
    // The hash depends on order, so both the order of these calls and the order of cards within a
    // hand must stay the same for hashes to match.
    HashCards(ItemCards, state.ItemCards.Index, hasher);
    HashCards(EventCards, state.EventCards.Index, hasher);
}

void HunterHand::ExchangeRailTickets(std::vector<RailTicketRef> cardsToTrade, HunterHand& receiver)
{
    PassOn(cardsToTrade, RailTickets, receiver.RailTickets);
}

void HunterHand::CalculateHash(Hasher& hasher, const GameState& state) const
{
    PlayerHand::CalculateHash(hasher, state);
    HashCards(RailTickets, state.RailTickets.Index, hasher);
}

void MorvaneHand::AddNewFaceupCard(EncounterCardRef card, const EffectList& effects, EventPlayTriggers triggers,
                                   GameState& state)
{
    // Only the address of the effects is kept, so the list must live as long as the card lies face
    // up.
    FaceupCardsInPlay.push_back({card, &effects, triggers});
    state.EventState.AddTrackedInPlayCard(card);
}

void MorvaneHand::RemoveFaceupCard(EncounterCardRef card, GameState& state)
{
    // Removes all entries of this card. The tracking below is ended even when there was no entry.
    std::erase_if(FaceupCardsInPlay,
                  [&](const FaceupEncounterCardEffect& faceup) { return faceup.EncounterCardRef == card; });
    state.EventState.RemoveTrackedInPlayCard(card);
}

Task<> MorvaneHand::HandleFaceupCardsIfConditionsMet(EventPlayTriggers triggers, GameState& state,
                                                     GameController& controller)
{
    // Saves replay this exact walk: a card that removes itself makes it pass over the next one.
    for (std::size_t i = 0; i < FaceupCardsInPlay.size(); ++i)
    {
        // This must be a copy: an effect may remove the card while the task waits, and a reference
        // into the vector would then dangle. With A, B and C in play, A removing itself moves B to
        // index 0, and the walk goes on with C at index 1.
        const FaceupEncounterCardEffect faceup = FaceupCardsInPlay[i];
        if (!HasFlags(faceup.PlayTriggers, triggers))
            continue;
        co_await controller.UIDelegate().RunInvokeCardDialog(MorvaneSeat, faceup.EncounterCardRef, "ui_card_invoked",
                                                             true);
        co_await ResolveAll(*faceup.ResolveEffects, {}, faceup.EncounterCardRef, state, controller);
    }
}

Task<> MorvaneHand::ReplenishEncounterCards(GameState& state, IUIDelegate& view)
{
    while (std::ssize(EncounterCards) < GameConfig::MAX_MORVANE_ENCOUNTER_CARD_HAND)
    {
        RNGDebug::Log(
            "MorvaneHand::ReplenishEncounterCards performing encounter cards ShuffleDiscardIntoDeckIfRequired");
        // Called before each draw and given the game's own random source, so moving or skipping
        // the call could change later random results.
        state.EncounterCards.ShuffleDiscardIntoDeckIfRequired(state.Random);
        const std::optional<EncounterCardRef> card = state.EncounterCards.Deck.Take();
        // With no card left to take, the hand stays below its limit and the task ends instead of
        // looping forever.
        if (!card)
            co_return;

        CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Encounter);
        // The card joins the hand before the first wait, so the view already finds it there.
        EncounterCards.push_back(*card);
        co_await view.ShowCardReceive(MorvaneSeat, *card);
        co_await view.PostHandChange(state.MorvanePlayer());
    }
}

void MorvaneHand::CalculateHash(Hasher& hasher, const GameState& state) const
{
    PlayerHand::CalculateHash(hasher, state);
    for (const FaceupEncounterCardEffect& faceup : FaceupCardsInPlay)
        faceup.EncounterCardRef.GetCard(state).CalculateHash(hasher);
    HashCards(EncounterCards, state.EncounterCards.Index, hasher);
}
}
