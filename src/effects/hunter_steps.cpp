/*
 * Gives card effects a common way to reach the hunters named by a chooser, to wound a hunter and
 * to handle an item in his hand. A selection must already be in the log: it can be peeked at,
 * which leaves it for a later step, or taken, which also reads it. Wounds report their own
 * prevention, and discards go through the controller as actions.
 */
#include "effects/hunter_steps.h"

#include "actions/cards/discard_actions.h"
#include "actions/replies/choice_replies.h"

namespace Crovask::Core::Cards::ResolveEffects
{
PlayerList PickedHunters(const CardPlay& play)
{
    const auto selection = play.Controller.PeekAnswer<SelectEventCardPlayerTargetAction>();
    if (selection == nullptr)
        Fail("{} acts on chosen hunters, but none have been chosen", play.Card.ToString());
    // Filtering the hunters, instead of walking the answer, makes the result independent of the
    // order of picking.
    return HuntersWhere(play.State, [&](const Player& hunter) { return Contains(selection->TargetsIdx, hunter.Seat); });
}

Task<PlayerList> TakePickedHunters(CardPlay play)
{
    // Peeks first, so a missing selection fails with the card's name before anything is read.
    PlayerList hunters = PickedHunters(play);
    co_await play.Controller.ReadAnswer<SelectEventCardPlayerTargetAction>();
    co_return hunters;
}

Task<bool> TryToWound(CardPlay play, Player& victim, int damage)
{
    if (co_await victim.TakeDamage(damage))
        co_return true;
    co_await play.View().RunDamagePreventedDialog(damage, victim);
    co_return false;
}

std::optional<ItemCardRef> FindItem(const Player& hunter, const ItemCardData* item, const GameState& state)
{
    for (const ItemCardRef held : hunter.Hand().ItemCards)
    {
        // Compares the address of the record, not its contents.
        if (&held.Data(state) == item)
            return held;
    }
    return std::nullopt;
}

// Returns a completed task when the item is gone, so callers can await it either way.
Task<> DiscardItem(int seat, ItemCardRef item, GameController& controller)
{
    // What the item set off, such as an ambush at the end of a ride, may have taken it from him already.
    if (!Contains(controller.State().PlayerAt(seat).Hand().ItemCards, item))
        return Task<>::Completed();
    return controller.Perform(DiscardItemCardAction{seat, {item.ID}});
}
}
