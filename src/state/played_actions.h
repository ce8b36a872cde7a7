#pragma once

#include "state/game_action.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace Crovask::Core
{
/// The actions that each seat has spent in the current phase.
class PlayedActions
{
public:
    void Add(const IGameAction& action) { _bySeat.at(action.PlayerIdx).push_back(action.shared_from_this()); }
    int Count(int seat) const { return static_cast<int>(_bySeat.at(seat).size()); }

    /// Derived classes count too.
    template <class Action>
    bool Includes(int seat) const
    {
        return std::ranges::any_of(_bySeat.at(seat), [](const auto& played) { return IsA<Action>(*played); });
    }

    void Clear()
    {
        for (auto& actions : _bySeat)
            actions.clear();
    }

private:
    std::array<std::vector<std::shared_ptr<const IGameAction>>, SeatCount> _bySeat;
};
}
