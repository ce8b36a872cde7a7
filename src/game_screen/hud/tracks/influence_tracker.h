#pragma once

#include "engine/animation/animator.h"
#include "engine/objects/component.h"

#include <QQmlComponent>

#include <algorithm>

namespace Crovask::Gameplay
{
/// Morvane's influence. The track leaves the screen for a combat, and comes back in only to show a change.
class InfluenceTrackerUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// With the states "Show" and "Hide".
    CROVASK_REQUIRED(Crovask::Engine::Animator*, influenceMovementAnimator)
    /// Played at the `marker` when the influence has risen.
    CROVASK_REQUIRED(QQmlComponent*, influenceParticles)
    CROVASK_REQUIRED(QQuickItem*, marker)
    /// Points a second.
    CROVASK_PROPERTY(double, influenceChangeSpeedScale, 4)
    /// The influence from which the track is `ominous`.
    CROVASK_PROPERTY(int, influenceParticleStartValue, 10)

    /// Between two points while the marker moves.
    CROVASK_PROPERTY(double, value)
    CROVASK_PROPERTY(int, maximum, 1)
    CROVASK_PROPERTY(bool, ominous)

public:
    using Component::Component;

    /// Shows the scene's game as it stands, without a sound.
    void Init();

    bool UpdateRequired(int influence) const { return _value != influence; }

    /// Puts the marker, and the dark round the screen with it, at a share of the track from 0 to 1, as a lesson does to
    /// show what the track means. The game's next update brings back its own influence.
    void ShowShare(double share) { _value = std::clamp(share, 0.0, 1.0) * maximum(); }

    /// Ends when the track shows that influence, or when a later update takes over.
    Task<> UpdateInfluenceUI(int influence, bool animated);

protected:
    void OnEnabled() override;

private:
    Task<> UpdateInfluenceUIRoutine(int influence, int update);
    Task<> Slide(bool hidden);
    void Show(int influence);
    void SetInCombat(bool inCombat);

    int _updateNumber = 0;
    bool _hidden = false;
    bool _inCombat = false;
};
}
