#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

#include <span>

namespace Crovask::Gameplay
{
class PlayerContext;

struct BarButton
{
    const char* Name;
    bool (*IsUsable)(const Core::Player& player, const Core::GameState& state, const Core::GameController& controller);
    /// Null for a button that only leads from one bar to another.
    Task<> (*Press)(PlayerContext& context);
};

// The buttons of each bar, in the order of the number keys that press them.
std::span<const BarButton> HunterButtons();
std::span<const BarButton> TravelButtons();
std::span<const BarButton> MorvaneButtons();
std::span<const BarButton> AsideButtons();
}
