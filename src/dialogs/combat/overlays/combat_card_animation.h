#pragma once

#include "engine/animation/director.h"

#include <functional>

namespace Crovask::Gameplay
{
/// One playing of a combat card's picture, from its player towards his opponent. Each play has an instance of its own,
/// so a card that is played in the midst of another disturbs nothing.
class CombatCardAnimationUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// Every one of its timelines has the cue "CombatCardCallback", or the animation is refused as it loads.
    CROVASK_REQUIRED(Crovask::Engine::Director*, director)
    /// The timeline to play.
    CROVASK_REQUIRED(QString, motion)

public:
    using Component::Component;

    /// Runs the callback at the moment of impact, and ends when both are over. The callback's failure is passed on.
    Task<> Play(std::function<Task<>()> callback);
    bool HasLanded() const { return _landed; }

protected:
    void OnCreated() override;

private:
    bool _landed = false;
};
}
