/*
 * Keeps a piece's node, trail and drawn position, and moves it at once or frame by frame. Both
 * ways finish in SetNode, which places the piece and closes the walk through EndWalk. A running
 * Walk remembers the value of _walksEnded and gives up once it has changed, so a jump or a newer
 * walk can overtake it while it waits for a frame.
 */
#include "state/map/follower.h"

#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"
#include "state/map/breadth_first_search.h"
#include "state/map/vertex_path.h"
#include "state/sequences.h"

namespace Crovask::Core
{
Follower::Follower(const BreadthFirstSearch& graph, int maxNodesInTrail)
    : _graph(graph), _maxNodesInTrail(maxNodesInTrail)
{}

void Follower::SetNode(const CVKNode* node)
{
    _currentNode = node;
    // The last position is reported while _isMoving is still set, so OnMovementEvent hears of it
    // before OnMovementEndedEvent is called.
    if (node)
        MoveTo(node->Position);
    EndWalk();
}

void Follower::SetInitialNode(const CVKNode* node)
{
    AddToTrail(node);
    SetNode(node);
}

int Follower::MaxMoves() const
{
    return _graph.Map().Pieces.MaxMoves;
}

bool Follower::CanMoveToNode(const CVKNode* node) const
{
    return !Contains(_trail, node);
}

void Follower::SetTrail(const NodeList& path)
{
    if (!path.empty())
        AddToTrail(path.back());
}

void Follower::SetWholeTrail(const NodeList& hideouts)
{
    // The trail is stored oldest first: {C, B, A} is added as A, B, C, so a full trail drops A
    // first.
    for (auto node = hideouts.rbegin(); node != hideouts.rend(); ++node)
        AddToTrail(*node);
}

Task<> Follower::MoveDownPath(Path path, ConnectionType type)
{
    Require<std::out_of_range>(!path.IsEmpty(), "A piece cannot walk an empty path");
    const CVKNode* goal = path.Nodes.back();
    const bool canSetOut = !_isMoving && _currentNode != goal && path.Nodes.size() > 1;
    if (canSetOut)
        co_await Walk(std::move(path), type);
    else
        SetNode(goal);
}

Task<> Follower::MoveToNode(const CVKNode* toNode, ConnectionType type)
{
    Path path = _graph.GetShortestPath(_currentNode, toNode, type);
    return path.IsEmpty() ? Task<>::Completed() : MoveDownPath(std::move(path), type);
}

void Follower::SetVisible(bool visible)
{
    if (std::exchange(_isVisible, visible) != visible)
        Changed.Raise();
}

void Follower::UpdateGraphics(BoardPoint offset, float scale)
{
    if (offset == _offset && scale == _scale)
        return;
    _offset = offset;
    _scale = scale;
    Changed.Raise();
}

Task<> Follower::Walk(Path path, ConnectionType type)
{
    const auto isOurs = [this, walk = _walksEnded] { return _walksEnded == walk; };
    // If the task is dropped in mid-walk, this lets the piece walk again. The isOurs check keeps
    // it from clearing the flag of a newer walk.
    const ScopeExit stopWhenCancelled([&] {
        if (isOurs())
            _isMoving = false;
    });
    _isMoving = true;
    if (OnMovementBeganEvent)
        OnMovementBeganEvent(type);

    // What a frame carries past one node counts towards the next, so the pace is even.
    float covered = 0;
    for (std::size_t next = 1; next < path.Nodes.size() && isOurs(); ++next)
    {
        const VertexPath leg = VertexPath::Between(*path.Nodes[next - 1], *path.Nodes[next], type, _graph);
        const float length = leg.Length();
        // At 30 units a frame, a first leg of 100 ends with covered at 120 after four frames, and
        // the next leg starts at 20. A leg no longer than what is carried over takes no frame.
        while (covered < length)
        {
            MoveTo(leg.GetPointAtDistance(covered));
            co_await NextFrame();
            if (!isOurs())
                co_return;
            covered += _graph.Map().Pieces.MovementSpeed * static_cast<float>(Scheduler::Current().DeltaTime().count());
        }
        covered -= length;
        _currentNode = path.Nodes[next];
    }
    if (isOurs())
        SetNode(path.Nodes.back());
}

void Follower::AddToTrail(const CVKNode* node)
{
    _trail.push_back(node);
    if (std::ssize(_trail) > _maxNodesInTrail)
        _trail.erase(_trail.begin());
}

void Follower::MoveTo(BoardPoint position)
{
    _position = position;
    Changed.Raise();
    if (_isMoving && OnMovementEvent)
        OnMovementEvent(position);
}

void Follower::EndWalk()
{
    // Flag and counter change before the callback runs, so the callback may start a new walk.
    // Without a walk in progress nothing is reported.
    if (!std::exchange(_isMoving, false))
        return;
    ++_walksEnded;
    if (OnMovementEndedEvent)
        OnMovementEndedEvent();
}
}
