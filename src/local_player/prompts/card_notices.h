#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// Cards that are only shown: as they are received, revealed, played or discarded, or when a player asks to see them.
class CardNotices : public virtual ViewTopic
{
public:
    Task<> ShowCardReceive(int idx, CardRef card) override;
    Task<> RunRevealCardDialog(int idx, CardRef revealed) override;
    Task<> ShowDiscardAnim(int idx, CardRef discarded) override;
    Task<> RunDiscardHiddenEventCardDialog(int idx, EventCardRef card) override;
    Task<> RunInvokeCardDialog(int idx, CardRef card, std::string titleKey, bool passToPlayers) override;

    Task<> RunRevealCardsDialog(int idx, std::vector<CardRef> cards) override;
    Task<> RunViewHandDialog(int idx, std::optional<CardRef> centreCard) override;
    Task<> RunViewCharacterDialog(Player& character) override;
};

/// Shows as much of the seat's hand as the holder may see, opened at `centreCard` if that is part of it.
/// While it is open the look follows the hand, as `FollowHand` is told of its changes.
Task<> ViewHand(PlayerContext& context, int idx, const ICard* centreCard);

/// Brings an open look at the player's hand up to date after the hand has changed; closes it once nothing is left.
void FollowHand(PlayerContext& context, const Player& player);
}
