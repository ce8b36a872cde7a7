#pragma once

#include "ai/chance.h"
#include "engine/selection/selectable.h"
#include "support/screen/screen.h"

namespace Crovask::Gameplay
{
class GameView;
}

namespace Crovask::Tests
{
/// Plays the game screen knowing nothing of the game: it presses whatever can be pressed, and now and then looks
/// around.
class RandomPlayer
{
public:
    RandomPlayer(Screen& screen, int seed) : _screen(screen), _chance(seed) {}

    /// One long frame, and one press if anything asks for one. False when nothing did.
    bool Play(Gameplay::GameView& view);

    /// Whether it also presses the buttons of a lesson's note, which a test may want to answer itself.
    bool AnswersNotes = true;

private:
    Screen& _screen;
    Core::AI::SeededChance _chance;
};
}
