#pragma once

#include "cards/piles/card_index.h"
#include "cards/piles/deck.h"
#include "state/card_choice_type.h"

#include <functional>

namespace Crovask::Core::Cards
{
/// All cards of one kind in one game, and the piles of those that nobody holds.
template <class TRef>
class CardCollection
{
public:
    using RefType = TRef;
    using CardType = typename TRef::CardType;
    using DataType = typename TRef::DataType;

    Cards::Deck<TRef> Deck;
    Cards::Deck<TRef> Discard;
    /// Taken out of play with the debug deck editor.
    Cards::Deck<TRef> Removed;
    Cards::Index<CardType> Index;

    CardCollection(CardCollection&&) = default;
    CardCollection& operator=(CardCollection&&) = default;
    virtual ~CardCollection() = default;

    /// Makes a card with the next ID. It lies in no pile yet.
    TRef CreateCard(const DataType& data);

    /// A reference of the card's exact kind (power card, vampire); fails for an unknown ID.
    TRef RefTo(int id) const;

    virtual bool CanTakeCard() const { return !Deck.IsEmpty(); }

    void Shuffle(SeededRandom& random);
    void ShuffleDiscardIntoDeck(SeededRandom& random);
    void ShuffleDiscardIntoDeckIfRequired(SeededRandom& random);
    /// Shuffles the deck even when no discard is accepted.
    void ShuffleConditionalFromDiscardIntoDeck(const std::function<bool(TRef)>& accepts, SeededRandom& random);

    /// These three change no pile when the card is not where they look for it.
    void RemoveFromPlay(TRef card);
    void ReturnToPlay(TRef card, bool topOfDeck);
    void RemoveFromDiscard(TRef card);

    /// The pile keeps the card under its exact kind, whichever kind of reference named it.
    void DiscardToFront(TRef card);
    void DiscardToBack(TRef card);
    void DiscardAddRange(const std::vector<TRef>& cards);

protected:
    explicit CardCollection(CardChoiceType cardType) : _cardType(cardType) {}

    /// Where discarded cards go.
    virtual Cards::Deck<TRef>& UsedCards() { return Discard; }
    virtual void OnCardsDiscarded() { OnDiscardChanged(); }
    virtual void OnDiscardChanged() {}
    /// Called for each card of the deck after a shuffle.
    virtual void OnShuffled(CardType&) {}

private:
    void OnShuffleFinished();

    CardChoiceType _cardType;
};

class EventCardCollection final : public CardCollection<EventCardRef>
{
public:
    EventCardCollection() : CardCollection(CardChoiceType::Event) {}

private:
    void OnDiscardChanged() override;
    void OnShuffled(EventCard& card) override { card.Hide(); }
};

class ItemCardCollection final : public CardCollection<ItemCardRef>
{
public:
    ItemCardCollection() : CardCollection(CardChoiceType::Item) {}

private:
    void OnDiscardChanged() override;
    void OnShuffled(ItemCard& card) override { card.Hide(); }
};

class EncounterCardCollection final : public CardCollection<EncounterCardRef>
{
public:
    EncounterCardCollection() : CardCollection(CardChoiceType::Encounter) {}

private:
    void OnDiscardChanged() override;
    void OnShuffled(EncounterCard& card) override { card.Reset(); }
};

class MorvaneCombatCardCollection final : public CardCollection<MorvaneCombatCardRef>
{
public:
    MorvaneCombatCardCollection() : CardCollection(CardChoiceType::Dynamic) {}

private:
    void OnDiscardChanged() override;
};

class LocationCardCollection final : public CardCollection<LocationCardRef>
{
public:
    LocationCardCollection() : CardCollection(CardChoiceType::Dynamic) {}

    /// The power cards still in the deck.
    std::vector<PowerCardRef> PowerCards() const;
};

/// Used tickets go straight back into the deck, which is shuffled before every draw.
class RailTicketCollection final : public CardCollection<RailTicketRef>
{
public:
    RailTicketCollection() : CardCollection(CardChoiceType::Rail) {}

    bool CanTakeCard() const override { return false; }

private:
    Cards::Deck<RailTicketRef>& UsedCards() override { return Deck; }
    void OnCardsDiscarded() override;
};
}
