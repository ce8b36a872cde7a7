/*
 * Keeps a player's pin in step with the follower that tracks the piece, and marks it as current
 * while the seat last selected is its own.
 */
#include "game_screen/map/pieces/map_piece.h"

#include "game_screen/map/board_geometry.h"
#include "state/events/player_events.h"
#include "state/players/player.h"

namespace Crovask::Gameplay
{
using namespace Core;

void MapPiece::Follow(Player& player)
{
    Follower& follower = player.PathFinder;
    _emblem = player.CharacterSheetData().MapPiece;
    _current = player.IsSelected();
    _whileAlive += follower.Changed.Subscribe([this, &follower] { Show(follower); });
    _whileAlive += PlayerEvents::PlayerSelectedSimple.Subscribe(
        [this](const Player& selected) { _current = selected.Seat == seat(); });
    // Applies the state of this moment without waiting for the first change.
    Show(follower);
}

void MapPiece::Show(const Follower& follower)
{
    if (follower.IsVisible())
    {
        setPosition(ToPoint(follower.Position()));
        _offset = ToPoint(follower.Offset());
        _pieceScale = follower.Scale();
    }
    // While the piece is hidden, place, offset and scale keep their last visible values.
    _shown = follower.IsVisible();
}
}
