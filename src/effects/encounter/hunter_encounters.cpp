// What an encounter does to the hunters who meet it, short of a fight.

#include "cards/effects/hunter_card_choice.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"
#include "state/events/player_events.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
// A prevented wound ends here, with no dialog and no credit. Unlike `Strike` in a combat, this
// credits Morvane for every wound that lands, once the hunter's dialog is over.
Task<> WoundForMorvane(CardPlay play, Player& hunter, int damage)
{
    if (!co_await TryToWound(play, hunter, damage))
        co_return;
    co_await play.View().RunDamagedDialog(hunter);
    PlayerEvents::OnPlayerDamageDealt(play.Morvane(), hunter, damage);
}

struct BatsEncounterEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override
    {
        // Before save version 22 every target is impaired, and from then on only the first. With
        // targets 1 and 3, a save of version 21 marks both and one of version 22 marks only seat
        // 1. Older saves need the old rule to replay the same way.
        for (const int seat : AllOrFirst(play.Targets, /*all*/ play.SaveVersion() < 22))
            play.State.HunterAt(seat).SetImpairedByBats(true);
    }
};

struct DamageHunterPerHeldCardEncounterEffect final : CardEffect
{
    CardChoiceType CardType = CardChoiceType::Event;
    int DamagePerCard = 0;

    void Describe(Archive& archive) override
    {
        archive.Member("CardType", CardType);
        archive.Member("DamagePerCard", DamagePerCard);
    }

    Task<> Run(CardPlay play) const override
    {
        for (const int seat : play.Targets)
        {
            Player& hunter = play.State.HunterAt(seat);
            // Three matching cards at `DamagePerCard` 2 make 6. The count becomes an `int` before
            // it is multiplied, which keeps the arithmetic signed. Without a matching card the
            // product is 0, and the hunter gets a message in place of a wound.
            const int damage = static_cast<int>(GetCardsFromType(hunter, CardType, play.State).size()) * DamagePerCard;
            if (damage != 0)
                co_await WoundForMorvane(play, hunter, damage);
            else
                co_await play.View().RunOkDialog(NameKeyOf(hunter), "ui_no_damage");
        }
    }
};

/// Each card that a hunter shows softens the blow.
struct DamageHunterPerRevealEncounterEffect final : CardEffect, HunterRevealCardChoiceEffect
{
    int InitialDamage = 0;
    int ReductionPerCard = 0;

    void Describe(Archive& archive) override
    {
        // Reads the members that come with the card choice. Without this call the card data could
        // not fill them.
        DescribeChoice(archive);
        archive.Member("InitialDamage", InitialDamage);
        archive.Member("ReductionPerCard", ReductionPerCard);
    }

    Task<> Run(CardPlay play) const override
    {
        // Runs for a hunter with the cards that were offered, and counts how many of those were
        // revealed. It holds `play` by reference, so it must not outlive this coroutine.
        const auto wound = [&](Player& hunter, const CardRefs& offered) {
            // With `InitialDamage` 4 and `ReductionPerCard` 1, two revealed cards leave 2. Four or
            // more leave nothing or less than nothing, and then no wound is attempted.
            const int damage = InitialDamage - (ReductionPerCard * GetCountOfRevealedCards(offered, play));
            return damage > 0 ? WoundForMorvane(play, hunter, damage) : Task<>::Completed();
        };
        // Awaited here rather than returned, which keeps `play` and `wound` alive until the last
        // choice is done.
        co_await DoHunterCardChoiceEffect(play.Targets, play.State, play.Controller, wound);
    }

    static int GetCountOfRevealedCards(const CardRefs& cards, const CardPlay& play)
    {
        // The save version goes along because what counts as revealed may depend on it.
        const auto isShown = [&](CardRef card) { return WasRevealed(card.GetCard(play.State), play.SaveVersion()); };
        return static_cast<int>(std::ranges::count_if(cards, isShown));
    }
};

/// The hunters show their hands and lose their rail tickets.
struct SpiedEncounterEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        for (const int seat : play.Targets)
        {
            Player& hunter = play.State.HunterAt(seat);
            // The hand is shown before the tickets are taken, and both are finished for one hunter
            // before the next one's turn.
            co_await ShowHand(play, hunter);
            co_await SeizeTickets(play, hunter);
        }
    }

    static Task<> ShowHand(const CardPlay& play, const Player& hunter)
    {
        // Items and events only. The tickets are no part of what is shown.
        const CardRefs cards = Joined(hunter.Hand().ItemCards, hunter.Hand().EventCards);
        if (cards.empty())
            return play.View().RunOkDialog("card_name_Spy", "hunter_no_items_or_events", "{player}",
                                           {NameKeyOf(hunter)});
        return play.View().RunRevealCardsDialog(hunter.Seat, cards);
    }

    static Task<> SeizeTickets(CardPlay play, Player& hunter)
    {
        // Saves before version 27 replay the loss of every other ticket only.
        const std::size_t stride = play.SaveVersion() < 27 ? 2 : 1;
        // A copy, because the hand's own list shrinks inside the loop and its positions would
        // shift. Of five tickets, a stride of 2 takes those at positions 0, 2 and 4, and a stride
        // of 1 takes all five.
        const std::vector<RailTicketRef> held = hunter.HunterHand().RailTickets;
        for (std::size_t position = 0; position < held.size(); position += stride)
        {
            // The ticket leaves the hand and reaches the discard pile before the animation is
            // awaited, so the state is never caught halfway between the two.
            RemoveFirst(hunter.HunterHand().RailTickets, held[position]);
            play.State.RailTickets.DiscardToFront(held[position]);
            co_await play.View().ShowDiscardAnim(hunter.Seat, held[position]);
        }
    }
};

/// The encounter stays where it lay, face up, instead of being discarded.
struct ReturnCardToTrailEncounterEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override
    {
        const auto placed = play.Card.To<EncounterAndLocationRef>("ReturnCardToTrailEncounterEffect");
        // Checked before the card is looked up, since a null reference leads to no encounter to
        // mark.
        Require(!placed.IsNull(), "EncounterCard not found in ReturnCardToTrailEncounterEffect");
        // Nothing moves yet. This is only a mark for the code that later puts the encounter away.
        placed.Encounter().GetCard(play.State).ShouldReturnToTrail = true;
    }
};
}

void AddHunterEncounters(TypeTable& table)
{
    table
        .AddByClassName<BatsEncounterEffect, DamageHunterPerHeldCardEncounterEffect,
                        DamageHunterPerRevealEncounterEffect, SpiedEncounterEffect, ReturnCardToTrailEncounterEffect>();
}
}
