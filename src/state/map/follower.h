#pragma once

#include "runtime/event.h"
#include "runtime/inline_function.h"
#include "runtime/task.h"
#include "state/map/node.h"

namespace Crovask::Core
{
/// A player's piece. The rules read its node and the recent nodes it may not return to; the rest is there for a view,
/// which draws it at Position() + Offset() whenever Changed is raised.
class Follower
{
public:
    /// A trail bound of 0 keeps no trail.
    Follower(const BreadthFirstSearch& graph, int maxNodesInTrail);

    /// Null before the piece is placed. During a walk it is the node passed last.
    const CVKNode* GetNode() const { return _currentNode; }
    /// Puts the piece down at once, which ends any walk.
    void SetNode(const CVKNode* node);
    /// As SetNode, and the node starts the trail.
    void SetInitialNode(const CVKNode* node);

    int MaxMoves() const;
    bool CanMoveToNode(const CVKNode* node) const;
    /// Adds the path's last node to the trail, pushing out the oldest when it is full.
    void SetTrail(const NodeList& path);
    /// Adds all the nodes, given newest first, on top of what the trail holds.
    void SetWholeTrail(const NodeList& hideouts);

    /// Walks the path, which starts at the piece's node, a little every frame. The task ends with the piece on the
    /// last node, unless it is moved again meanwhile. A piece that is walking already jumps there.
    Task<> MoveDownPath(Path path, ConnectionType type);
    /// Walks the shortest open path; stays put when there is none.
    Task<> MoveToNode(const CVKNode* toNode, ConnectionType type);
    bool IsMoving() const { return _isMoving; }

    BoardPoint Position() const { return _position; }
    bool IsVisible() const { return _isVisible; }
    void SetVisible(bool visible);

    /// How the piece makes room for others on its node. A view eases towards these.
    BoardPoint Offset() const { return _offset; }
    float Scale() const { return _scale; }
    void UpdateGraphics(BoardPoint offset, float scale);

    /// The position, visibility, offset or scale is new.
    Event<> Changed;

    /// Told of a walk as it goes, each when set. Their one listener is the player who holds the piece, so they are
    /// plain callbacks rather than events, which would cost every seat of every game a list and its subscriptions.
    InlineFunction<void(ConnectionType), 16> OnMovementBeganEvent;
    InlineFunction<void(BoardPoint), 16> OnMovementEvent;
    InlineFunction<void(), 16> OnMovementEndedEvent;

private:
    Task<> Walk(Path path, ConnectionType type);
    void AddToTrail(const CVKNode* node);
    void MoveTo(BoardPoint position);
    void EndWalk();

    const BreadthFirstSearch& _graph;
    const CVKNode* _currentNode = nullptr;
    /// Oldest first.
    NodeList _trail;
    int _maxNodesInTrail;
    bool _isMoving = false;
    /// Lets a walk notice that it has been ended, even when another has started since.
    int _walksEnded = 0;
    BoardPoint _position;
    BoardPoint _offset;
    float _scale = 1;
    bool _isVisible = false;
};
}
