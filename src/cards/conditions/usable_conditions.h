#pragma once

// The usable conditions that other code looks for in a card. The rest are known to card data only.

#include "cards/card_rules.h"

namespace Crovask::Core
{
class CharacterSheetData;
}

namespace Crovask::Core::Cards
{
/// Whether Morvane, or the vampire fighting for him, has played enough combat cards to escape.
bool HasFoughtEnoughToEscape(const GameState& state);

/// Only these characters may use the card.
class IsPlayerUsableCondition final : public ICardIsUsableCondition
{
public:
    std::vector<const CharacterSheetData*> AllowedPlayers;

    bool ConditionMet(const Player& player, CardRef context, const GameState& state,
                      const GameController& controller) const override;
    void Describe(Archive& archive) override;
};

/// Whether a copy of the event card being tested lies in play. Card windows look for the inverted form, so as not to
/// offer two copies of a card that only one of can be in play.
class SelfDataIsInPlayUsableCondition final : public ICardIsUsableCondition
{
public:
    bool Inverted = false;

    bool ConditionMet(const Player& player, CardRef context, const GameState& state,
                      const GameController& controller) const override;
    void Describe(Archive& archive) override;
};
}
