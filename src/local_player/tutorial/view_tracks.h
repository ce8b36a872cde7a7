#pragma once

#include "local_player/tutorial/tutorial_director.h"

#include <memory>

namespace Crovask
{
class GameContent;
}

namespace Crovask::Gameplay
{
class GameView;

/// What the view tracks of a lesson do to the game screen: offer cities, wait for a region, hold the carousel and the
/// combat board to one card, and move the influence track.
std::unique_ptr<Tutorials::IClipBehaviour> MakeViewBehaviour(const Tutorials::ViewClip& clip, GameView& view,
                                                             const GameContent& content);
}
