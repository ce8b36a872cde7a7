#pragma once

#include "cards/card_rules.h"

#include <optional>

namespace Crovask::Core::Cards
{
/// Misdirect needs a trail space to replace, and must leave Morvane something to do afterwards.
class MisdirectRestriction final : public IPowerCardPlayabilityRestriction
{
public:
    /// Whether Misdirect may replace this space of the trail: a city that he has left, and that no Hide card covers.
    static bool IsMisdirectable(const Hideout& hideout, const GameState& state);

    bool IsPlayable(const Player& morvane, const GameState& state) const override;
};

/// Wolf Form needs somewhere to run to.
class WolfFormRestriction final : public IPowerCardPlayabilityRestriction
{
public:
    static constexpr int MaxDistance = 2;

    /// The Hide card that he may play with Wolf Form, to stay where he is; none at sea, on holy ground or without one.
    static std::optional<PowerCardRef> HideCardToStayWith(const GameState& state);

    bool IsPlayable(const Player& morvane, const GameState& state) const override;
};
}
