#pragma once

#include "engine/objects/component.h"

namespace Crovask::UI
{
/// The timing of flickering film grain: a frame of it, a blank gap, the next frame. It repaints for as long as it is
/// on.
class OldFilm : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(OldFilmBase)

public:
    enum class OldFilmColourMode
    {
        Black,
        White,
        BlackAndWhite
    };
    Q_ENUM(OldFilmColourMode)

    CROVASK_PROPERTY(OldFilmColourMode, colourMode, OldFilmColourMode::BlackAndWhite)
    CROVASK_PROPERTY(double, frameDuration, 0.025)
    CROVASK_PROPERTY(double, frameInterval, 0.015)
    CROVASK_PROPERTY(int, frameCount, 10)
    /// The frame that each layer shows; -1 in a gap, and for a layer that the mode leaves out.
    CROVASK_PROPERTY(int, blackFrame, -1)
    CROVASK_PROPERTY(int, whiteFrame, -1)

public:
    using Component::Component;

private:
    void Update(double deltaTime) override;

    double _timePassed = 0;
    int _currentFrame = 0;
    bool _inInterval = false;
};
}
