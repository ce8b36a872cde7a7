#pragma once

#include "engine/objects/component.h"
#include "state/fwd.h"

namespace Crovask::Gameplay
{
/// A player's pin. It learns nothing of where its piece is while that is hidden, so it has nothing to give away.
class MapPiece : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MapPieceBase)
    CROVASK_REQUIRED(int, seat)
    CROVASK_PROPERTY(QString, emblem)
    CROVASK_PROPERTY(bool, shown)
    /// It is the one whose turn or hand the screen shows.
    CROVASK_PROPERTY(bool, current)
    /// How it makes room for others on its location.
    CROVASK_PROPERTY(QPointF, offset)
    CROVASK_PROPERTY(double, pieceScale, 1)

public:
    void Follow(Core::Player& player);

private:
    void Show(const Core::Follower& follower);
};
}
