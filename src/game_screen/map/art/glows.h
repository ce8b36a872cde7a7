#pragma once

#include "game_screen/map/art/geography.h"
#include "game_screen/map/art/map_picture.h"

// What lights up on the board. Each gives its drawing to a picture whose parent stands at `origin`.
namespace Crovask::Gameplay
{
/// Along a road or a railway.
void SetLineGlow(MapPicture& picture, QPointF origin, const QPolygonF& course);

/// Over the part of a territory that is land, or the part that is water.
void SetAreaGlow(MapPicture& picture, QPointF origin, const Rings& territory, const Geography& geography, bool onLand);

/// Round a location's sign.
void SetRingGlow(MapPicture& picture, QPointF origin, QPointF centre, double radius);
}
