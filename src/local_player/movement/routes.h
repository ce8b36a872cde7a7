#pragma once

#include "state/map/node.h"

#include <optional>

namespace Crovask::Gameplay
{
using namespace Core;

/// A budget that stands for the piece's own allowance, or by rail for the tickets in the hunter's hand.
inline constexpr int OwnAllowance = -1;

struct MoveRequest
{
    int PlayerIdx;
    /// Either colour of railway means rail.
    ConnectionType TypeOfConnection;
    int MaxMovement = OwnAllowance;
    /// The budget on yellow lines, where it differs from `MaxMovement`.
    std::optional<int> MaxYellow{};
    /// Rules out the hunters' locations.
    bool Unoccupied = false;
    /// Without it, Morvane's move by road also offers the seas.
    bool MorvaneExclusiveRoadMode = false;
    /// The rules wait for this move, so the player cannot back out of it.
    bool CardSource = false;
    std::optional<NodeList> AllowedNodes{};
};

struct ChosenMove
{
    const CVKNode* Start;
    const CVKNode* Goal;
    ConnectionType Connection;
};

struct Route
{
    Path Way;
    ConnectionType Connection;
};

/// What a request comes to for its mover: how far he may go, and by which way.
class Reach
{
public:
    /// Applies the mover's blockers, which must stay applied while this is used.
    Reach(const MoveRequest& request, const GameState& state);

    bool IsByRail() const;
    bool IncludesSea() const;
    /// The budget by road, by sea or on white lines.
    int Steps() const { return _steps; }
    int YellowSteps() const { return _yellowSteps; }

    bool IsEmpty() const;
    /// A journey by rail is white unless yellow is shorter, or the only colour that the budgets pay for.
    Route RouteTo(const CVKNode& goal) const;

private:
    bool HasDestination(ConnectionType type, int steps) const;

    const MoveRequest& _request;
    const GameState& _state;
    const Player& _mover;
    const CVKNode* _start;
    int _steps;
    int _yellowSteps;
};
}
