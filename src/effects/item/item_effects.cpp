// Items used outside combat. Playing an item does not discard it: its effect does, when it is used up.

#include "cards/definitions/rail_ticket_data.h"
#include "effects/board_steps.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// The hunter rides as far as the yellow number of the top rail ticket. When it shows none he rides a single step, and
/// the horses are spent.
struct FastHorsesResolveEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const auto horses = play.Card.To<ItemCardRef>("FastHorsesResolveEffect");
        const std::optional<RailTicketRef> drawn = play.State.RailTickets.Deck.Take();
        if (!drawn)
            co_return;

        RailTicket& ticket = drawn->GetCard(play.State);
        const int yellow = ticket.Data().YellowNumber;
        ticket.Reveal();
        co_await play.View().RunRevealCardDialog(play.Seat(), *drawn);

        co_await MoveByCard(play, ConnectionType::Road, std::max(yellow, 1));
        if (yellow == 0)
            co_await DiscardItem(play.Seat(), horses, play.Controller);

        ticket.Hide();
        play.State.RailTickets.DiscardToFront(*drawn);
    }
};

/// The next encounter of the listed kinds is discarded unresolved.
struct ItemPreventEncounterResolveEffect final : InstantCardEffect
{
    std::vector<const EncounterCardData*> PreventedCards;
    bool DiscardAfterSuccessful = false;
    /// Also after an ambush that it could not stop.
    bool DiscardAfterAmbush = false;

    void Describe(Archive& archive) override
    {
        archive.Member("PreventedCards", PreventedCards);
        archive.Member("DiscardAfterSuccessful", DiscardAfterSuccessful);
        archive.Member("DiscardAfterAmbush", DiscardAfterAmbush);
    }

    void Apply(const CardPlay& play) const override
    {
        const auto item = play.Card.To<ItemCardRef>("ItemPreventEncounterResolveEffect");
        const auto afterEncounter = [this, play, item](bool wasSuccessful, bool wasAmbush) {
            const bool isSpent = (wasSuccessful && DiscardAfterSuccessful) || (wasAmbush && DiscardAfterAmbush);
            return isSpent ? DiscardItem(play.Seat(), item, play.Controller) : Task<>::Completed();
        };
        play.State.EncounterState.DiscardNextEncounterIfDataMatches(item, PreventedCards, afterEncounter);
    }
};
}

void AddItemEffects(TypeTable& table)
{
    table.AddByClassName<FastHorsesResolveEffect, ItemPreventEncounterResolveEffect>();
}
}
