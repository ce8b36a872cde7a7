#pragma once

#include "cards/card_fwd.h"
#include "runtime/event.h"
#include "state/card_choice_type.h"

namespace Crovask::Core::Cards
{
/// Tells the views what happens to the piles. The rules never depend on a subscriber.
struct CardEvents
{
    static inline Event<> EventDeckTakenFromTop;
    /// `Dynamic` asks every deck view to refresh.
    static inline Event<CardChoiceType> RequestUpdateDeckUI;
    static inline Event<> EventDiscardsChanged;
    static inline Event<> ItemDiscardsChanged;
    static inline Event<> EncounterDiscardsChanged;
    static inline Event<> MorvaneCombatDiscardsChanged;
    static inline Event<const ICard&> InPlayCardRemoved;
    /// True when the first card starts to resolve, false when the last has finished.
    static inline Event<bool> ResolvingCards;

    static void OnEventDeckTakenFromTop() { EventDeckTakenFromTop.Raise(); }
    static void OnRequestUpdateDeckUI(CardChoiceType cardType) { RequestUpdateDeckUI.Raise(cardType); }
    static void OnEventDiscardsChanged() { EventDiscardsChanged.Raise(); }
    static void OnItemDiscardsChanged() { ItemDiscardsChanged.Raise(); }
    static void OnEncounterDiscardsChanged() { EncounterDiscardsChanged.Raise(); }
    static void OnMorvaneCombatDiscardsChanged() { MorvaneCombatDiscardsChanged.Raise(); }
    static void OnInPlayCardRemoved(const ICard& removedCard) { InPlayCardRemoved.Raise(removedCard); }
    static void OnResolvingCards(bool value) { ResolvingCards.Raise(value); }
};
}
