#pragma once

#include "cards/card_rules.h"

namespace Crovask::Core::Cards
{
using LocationFilterList = std::vector<std::unique_ptr<ILocationFilter>>;

/// Every filter's nodes in turn, as `placer` can reach them past his opponents' tokens. A node may come up twice.
std::vector<const CVKNode*> GetFilteredNodes(const LocationFilterList& filters, const CVKNode& startNode,
                                             const Player& placer, const GameState& state);
}
