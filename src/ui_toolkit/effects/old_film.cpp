/*
 * Alternates between showing a film frame and an empty interval, each with its own length.
 */
#include "ui_toolkit/effects/old_film.h"

namespace Crovask::UI
{
void OldFilm::Update(double deltaTime)
{
    _timePassed += deltaTime;
    if (_timePassed < (_inInterval ? frameInterval() : frameDuration()))
        return;
    _timePassed = 0;
    _inInterval = !_inInterval;

    // At least 1, so that the remainders below never divide by zero.
    const int count = std::max(1, frameCount());
    if (!_inInterval)
        _currentFrame = (_currentFrame + 1) % count;
    // White runs one frame ahead of black: with 4 frames and the current one at 3, black is 3 and
    // white is 0.
    _blackFrame = _inInterval || colourMode() == OldFilmColourMode::White ? -1 : _currentFrame;
    _whiteFrame = _inInterval || colourMode() == OldFilmColourMode::Black ? -1 : (_currentFrame + 1) % count;
}
}
