/*
 * Moves cards between the deck, the discards and the removed pile, and tells listeners once a move
 * is done. The work is shared by all card types through a template, while small overrides choose
 * which event a changed pile raises. Shuffles draw on the random source passed in, so both the
 * order of cards before a shuffle and the number of shuffles affect the results that follow.
 */
#include "cards/piles/card_collection.h"

#include "cards/card_events.h"
#include "state/seeded_random.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
template <class TRef>
TRef CardCollection<TRef>::CreateCard(const DataType& data)
{
    // The new card is entered in the index only; no pile holds it yet.
    return TRef(Index.CreateAndAddFromData(data));
}

template <class TRef>
TRef CardCollection<TRef>::RefTo(int id) const
{
    return TRef(Index.Get(id));
}

template <class TRef>
void CardCollection<TRef>::Shuffle(SeededRandom& random)
{
    Deck.Shuffle(random);
    OnShuffleFinished();
}

template <class TRef>
void CardCollection<TRef>::ShuffleDiscardIntoDeck(SeededRandom& random)
{
    // The discards are copied into the deck before they are cleared, and the hooks come last, when
    // both piles are in their final state.
    Deck.AddRange(Discard.ToVector());
    Deck.Shuffle(random);
    Discard.Cards.clear();
    OnDiscardChanged();
    OnShuffleFinished();
}

template <class TRef>
void CardCollection<TRef>::ShuffleDiscardIntoDeckIfRequired(SeededRandom& random)
{
    // Returning here leaves the random source untouched.
    if (CanTakeCard())
        return;
    RNGDebug::Log("CardCollection::ShuffleDiscardIntoDeckIfRequired performing ShuffleDiscardIntoDeck");
    ShuffleDiscardIntoDeck(random);
}

template <class TRef>
void CardCollection<TRef>::ShuffleConditionalFromDiscardIntoDeck(const std::function<bool(TRef)>& accepts,
                                                                 SeededRandom& random)
{
    // From the bottom of the discards up: the order in which they join the deck decides the shuffle's result.
    for (auto card = Discard.Cards.end(); card != Discard.Cards.begin();)
    {
        if (accepts(*--card))
        {
            Deck.AddToBack(*card);
            // `erase` returns the place after the gap, and the next step back lands on the card
            // before it, so none is skipped. From discards A, B, C with A and C accepted, the deck
            // receives C, then A, and B stays.
            card = Discard.Cards.erase(card);
        }
    }
    // Shuffles even when no card was accepted.
    Deck.Shuffle(random);
    OnDiscardChanged();
    OnShuffleFinished();
}

template <class TRef>
void CardCollection<TRef>::RemoveFromPlay(TRef card)
{
    // Only a card in the deck is moved; one that lies elsewhere is left where it is.
    if (Deck.Contains(card))
        Removed.AddToBack(Deck.Take(card));
}

template <class TRef>
void CardCollection<TRef>::ReturnToPlay(TRef card, bool topOfDeck)
{
    if (!Removed.Contains(card))
        return;
    if (topOfDeck)
        Deck.AddToFront(Removed.Take(card));
    else
        Deck.AddToBack(Removed.Take(card));
}

template <class TRef>
void CardCollection<TRef>::RemoveFromDiscard(TRef card)
{
    Discard.Remove(card);
    OnDiscardChanged();
}

template <class TRef>
void CardCollection<TRef>::DiscardToFront(TRef card)
{
    // The reference is made anew from the indexed card, so only the ID of the one passed in
    // counts.
    UsedCards().AddToFront(RefTo(card.ID));
    OnCardsDiscarded();
}

template <class TRef>
void CardCollection<TRef>::DiscardToBack(TRef card)
{
    UsedCards().AddToBack(RefTo(card.ID));
    OnCardsDiscarded();
}

template <class TRef>
void CardCollection<TRef>::DiscardAddRange(const std::vector<TRef>& cards)
{
    UsedCards().AddRange(Select(cards, [this](TRef card) { return RefTo(card.ID); }));
    // Called once for the whole batch, not once per card.
    OnCardsDiscarded();
}

template <class TRef>
void CardCollection<TRef>::OnShuffleFinished()
{
    CardEvents::OnRequestUpdateDeckUI(_cardType);
    // Covers the whole deck in its new order, including cards that were there before the shuffle.
    for (const TRef card : Deck)
        OnShuffled(Index.Get(card.ID));
}

// The template's bodies are in this source file, so a further reference type needs its own line
// here, or its users will not link.
template class CardCollection<EventCardRef>;
template class CardCollection<ItemCardRef>;
template class CardCollection<LocationCardRef>;
template class CardCollection<EncounterCardRef>;
template class CardCollection<MorvaneCombatCardRef>;
template class CardCollection<RailTicketRef>;

void EventCardCollection::OnDiscardChanged()
{
    CardEvents::OnEventDiscardsChanged();
}

void ItemCardCollection::OnDiscardChanged()
{
    CardEvents::OnItemDiscardsChanged();
}

void EncounterCardCollection::OnDiscardChanged()
{
    CardEvents::OnEncounterDiscardsChanged();
}

void MorvaneCombatCardCollection::OnDiscardChanged()
{
    CardEvents::OnMorvaneCombatDiscardsChanged();
}

std::vector<PowerCardRef> LocationCardCollection::PowerCards() const
{
    // Asked at every turn of Morvane's: counted first, so that the list is made once.
    const auto isPower = [](LocationCardRef card) { return card.Is<PowerCardRef>(); };
    std::vector<PowerCardRef> powerCards;
    powerCards.reserve(static_cast<std::size_t>(std::ranges::count_if(Deck, isPower)));
    // Power cards come out in deck order; those in other piles are not listed.
    for (const LocationCardRef card : Deck)
        if (const auto power = card.As<PowerCardRef>())
            powerCards.push_back(*power);
    return powerCards;
}

void RailTicketCollection::OnCardsDiscarded()
{
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Rail);
}
}
