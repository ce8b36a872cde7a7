#pragma once

#include "engine/objects/component.h"
#include "state/fwd.h"

namespace Crovask::Gameplay
{
/// Its position is the point of the board that the camera is to look at. It jumps to whatever the player attends to,
/// but never to a piece that is hidden, and never after the pointer: the map would slide away from under it.
class MapCameraTarget : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, trackHighlightedRegions, true)
    CROVASK_PROPERTY(bool, trackSelectedRegions, true)
    CROVASK_PROPERTY(bool, trackHighlightedLocations, true)
    CROVASK_PROPERTY(bool, trackSelectedLocations, true)
    CROVASK_PROPERTY(bool, trackHighlightedConnections, true)
    CROVASK_PROPERTY(bool, trackPlayerMovement, true)

public:
    void TargetLocation(const Core::LocationData& location);
    void TargetRegion(const Core::RegionData& region);
    void TargetPosition(QPointF point);

    /// Raised just before it moves, even to where it already is.
    Event<> PreTargetChange;

protected:
    void OnEnabled() override;

private:
    void FollowPicking();
    void FollowPlayers();

    bool _removingToken = false;
};
}
