// Events that act on cards in hand.

#include "cards/effects/encounter_hand_effects.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// The card's player, who need not be Morvane, discards from Morvane's hand, which is then refilled.
struct DiscardEncounterCardEventEffect final : CardEffect
{
    // The amount is put to the card's player as a question; with Optional set he may decline.
    int Amount = 1;
    bool Optional = false;

    void Describe(Archive& archive) override
    {
        archive.Member("Amount", Amount);
        archive.Member("Optional", Optional);
    }

    Task<> Run(CardPlay play) const override
    {
        co_await AskToDiscardEncounters(play.Seat(), Amount, Optional, /*replenish*/ true, play.State, play.Controller);
        // Posted once, after the discard and the refill, so the view gets the hand in its final
        // state.
        co_await play.View().PostHandChange(play.Morvane());
    }
};

/// Morvane draws only if something was discarded. His hand is refilled either way.
struct DiscardThenDrawEncounterCardEventEffect final : CardEffect
{
    int AmountToDiscard = 1;
    int AmountToDraw = 1;
    bool Optional = false;

    void Describe(Archive& archive) override
    {
        archive.Member("AmountToDiscard", AmountToDiscard);
        archive.Member("AmountToDraw", AmountToDraw);
        archive.Member("Optional", Optional);
    }

    Task<> Run(CardPlay play) const override
    {
        // Must stay a reference: the size is read again after the discard, and a copy would never
        // show a change.
        MorvaneHand& hand = play.Morvane().MorvaneHand();
        const std::size_t heldBefore = hand.EncounterCards.size();
        // No refill here, or it would hide the discard from the count below. With 5 held and 1
        // discarded, 4 is less than 5 and he draws; a refill back to 5 would look like a refusal.
        co_await AskToDiscardEncounters(play.Seat(), AmountToDiscard, Optional, /*replenish*/ false, play.State,
                                        play.Controller);
        co_await play.View().PostHandChange(play.Morvane());

        if (hand.EncounterCards.size() < heldBefore)
        {
            // The number drawn is fixed and does not grow or shrink with the number actually
            // discarded.
            co_await DrawEncounters(AmountToDraw, play.Card, play.State, play.Controller);
            co_await play.View().PostHandChange(play.Morvane());
        }
        // Comes after the draw, so the refill starts from a hand that already holds the drawn
        // cards.
        co_await hand.ReplenishEncounterCards(play.State, play.View());
    }
};

// Takes one matching item from the card's player. If he holds none, the effect ends without a
// message.
struct DiscardSpecificItemCardEventEffect final : CardEffect
{
    // Points to the item's data, which the effect does not own. It names a kind of item, and
    // FindItem looks for a card of that kind in the hand.
    const ItemCardData* ItemToDiscard = nullptr;

    void Describe(Archive& archive) override { RequiredRecord(archive, "ItemToDiscard", ItemToDiscard); }

    Task<> Run(CardPlay play) const override
    {
        if (const auto item = FindItem(play.Player(), ItemToDiscard, play.State))
            co_await DiscardItem(play.Seat(), *item, play.Controller);
    }
};

/// Shows his encounters and events without turning them face up.
struct RevealMorvaneHandEventEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // Read through a const reference and joined into one list, encounters first and then
        // events, so the hand itself stays as it was.
        const MorvaneHand& hand = play.Morvane().MorvaneHand();
        return play.View().RunRevealCardsDialog(MorvaneSeat, Joined(hand.EncounterCards, hand.EventCards));
    }
};
}

void AddHandEvents(TypeTable& table)
{
    table.AddByClassName<DiscardEncounterCardEventEffect, DiscardThenDrawEncounterCardEventEffect,
                         DiscardSpecificItemCardEventEffect, RevealMorvaneHandEventEffect>();
}
}
