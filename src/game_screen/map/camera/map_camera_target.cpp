/*
 * Turns picking and player events into positions on the board. Every handler ends in
 * `TargetPosition`, which warns its listeners and then moves the item; the camera controllers take
 * it from there.
 */
#include "game_screen/map/camera/map_camera_target.h"

#include "game_screen/events/ui_events.h"
#include "game_screen/map/picking/map_selectables.h"
#include "state/events/player_events.h"
#include "state/players/player.h"

namespace Crovask::Gameplay
{
void MapCameraTarget::TargetLocation(const LocationData& location)
{
    // The board point becomes the item's position unchanged, so the target's parent must measure
    // in board units.
    TargetPosition(ToPoint(location.Position));
}

void MapCameraTarget::TargetRegion(const RegionData& region)
{
    TargetPosition(GetRegionCentre(region));
}

void MapCameraTarget::TargetPosition(QPointF point)
{
    // Listeners still read the old position here, so one that needs the new point has to wait
    // until after the move, as `MapVirtualCameraController` does by aiming in its `Update`.
    PreTargetChange.Raise();
    setPosition(point);
}

void MapCameraTarget::OnEnabled()
{
    FollowPicking();
    FollowPlayers();
}

void MapCameraTarget::FollowPicking()
{
    // Holds the target still for places and lines during a removal, whatever the token. The region
    // handlers do not look at this flag.
    _whileEnabled += UIEvents::StartTokenRemoval.Subscribe([this](TokenType) { _removingToken = true; });
    _whileEnabled += UIEvents::EndTokenRemoval.Subscribe([this](TokenType) { _removingToken = false; });

    _whileEnabled += MapLocationSelectable::OnHighlighted.Subscribe([this](const LocationData&, MapSelectable& place) {
        if (trackHighlightedLocations() && !_removingToken && !MapSelectable::IsPointerSelecting())
            TargetPosition(place.Centre());
    });
    _whileEnabled += MapLocationSelectable::OnSelected.Subscribe([this](const LocationData& location) {
        // Unlike a highlight, a selection moves the target even when it was made with the pointer.
        if (trackSelectedLocations() && !_removingToken)
            TargetLocation(location);
    });
    _whileEnabled += MapConnectionSelectable::OnHighlighted.Subscribe([this](MapSelectable& line) {
        if (trackHighlightedConnections() && !_removingToken && !MapSelectable::IsPointerSelecting())
            TargetPosition(line.Centre());
    });
    _whileEnabled += MapRegionSelectable::OnHighlighted.Subscribe([this](const RegionData& region) {
        if (trackHighlightedRegions() && !MapSelectable::IsPointerSelecting())
            TargetRegion(region);
    });
    _whileEnabled += MapRegionSelectable::OnSelected.Subscribe([this](const RegionData& region) {
        if (trackSelectedRegions())
            TargetRegion(region);
    });
}

void MapCameraTarget::FollowPlayers()
{
    // Without a location there is nothing to look at, and the target stays where it is.
    const auto lookAt = [this](const Player& player) {
        // A defeated hunter is looked for where he fell, or the camera would stay on Morvane's hiding place.
        if (player.Location && (player.IsHunter() || player.IsVisible()))
            TargetPosition(ToPoint(player.Location->Position));
    };
    _whileEnabled += PlayerEvents::PlayerSelectedSimple.Subscribe(lookAt);
    _whileEnabled += PlayerEvents::Refocus.Subscribe(lookAt);
    // The point comes from the event and not from the player's location. Here a hunter has to be
    // visible too, unlike in `lookAt`.
    _whileEnabled += PlayerEvents::PlayerMoved.Subscribe([this](const Player& player, BoardPoint position) {
        if (trackPlayerMovement() && player.IsVisible())
            TargetPosition(ToPoint(position));
    });
}
}
