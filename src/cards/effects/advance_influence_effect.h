/*
 * Raises the game's influence by a configured amount; the targets and the card play no part, and
 * nothing is awaited.
 */
#pragma once

#include "cards/card_rules.h"
#include "state/game_state.h"

namespace Crovask::Core::Cards::ResolveEffects
{
struct AdvanceInfluenceEffect final : ICardResolveEffect
{
    int Amount = 0;

    Task<> Resolve(Seats, CardRef, GameState& state, GameController&) const override
    {
        state.IncreaseInfluence(Amount);
        co_return;
    }

    void Describe(Archive& archive) override { archive.Member("Amount", Amount); }
};
}
