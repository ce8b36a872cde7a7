#pragma once

#include "cards/card_ref.h"
#include "state/card_choice_type.h"
#include "state/fwd.h"

#include <vector>

namespace Crovask::Core
{
/// Describes a pick of cards to whoever must make it, a person or the computer.
struct HunterCardChoiceDialogParams
{
    HunterCardChoiceDialogParams(int playerIdx, std::vector<CardRef> cardChoices, CardChoiceType cardType,
                                 int maxToSelect, bool optional, bool passBackToOriginalPlayer)
        : PlayerIdx(playerIdx),
          CardChoices(std::move(cardChoices)),
          MaxToSelect(maxToSelect),
          Optional(optional),
          CardType(cardType),
          PassBackToOriginalPlayer(passBackToOriginalPlayer)
    {}

    int PlayerIdx;
    /// In display order.
    std::vector<CardRef> CardChoices;
    int MaxToSelect;
    /// The player may pick nothing.
    bool Optional;
    CardChoiceType CardType;
    /// On a shared device: hand it back to whoever held it before the choice.
    bool PassBackToOriginalPlayer;
};

/// A card that the deck editor returns to play.
struct AddedCard
{
    CardRef Card;
    bool AddToTop = false;

    void Describe(Archive& archive);
};
}
