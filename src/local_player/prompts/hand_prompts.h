/*
 * Declares the prompts that ask a player to pick cards, each an override that returns a `Task<>`
 * for its caller to await. The base is inherited virtually, so a class that combines several such
 * topics holds a single `ViewTopic`.
 */
#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// Picks from a hand: the cards that are discarded, revealed or kept.
class HandPrompts : public virtual ViewTopic
{
public:
    Task<> HunterChooseDiscard(HunterCardChoiceDialogParams parameters) override;
    Task<> HunterChooseReveal(HunterCardChoiceDialogParams parameters) override;
    Task<> HunterPeekAndChooseKeep(HunterCardChoiceDialogParams parameters, bool handleExceedHandLimit) override;
    Task<> HunterChooseRevealedCards(int playerIdx, bool optional, bool manual) override;

    // `hand` is a reference, so it must stay alive for as long as the returned task reads it.
    Task<> DiscardItemCard(int idx, const PlayerHand& hand) override;
    Task<> DiscardEventCard(int idx, const PlayerHand& hand) override;
    Task<> ReserveDiscardRailTicket(int idx, const PlayerHand& hand) override;
    Task<> TradeDiscardRailTicket(int idx, const PlayerHand& hand) override;
    Task<> DiscardEncounterCards(int playerIdx, std::vector<EncounterCardRef> cards, int minToDiscard, int maxToDiscard,
                                 bool replenish) override;
};
}
