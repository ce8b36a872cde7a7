#pragma once

#include "engine/animation/animator.h"

#include <QStringList>

namespace Crovask::Gameplay
{
/// The figure of a character or a vampire: it shows wounds and marks, taunts and flinches. Its QML type is
/// `CharacterFigure`. A wait for one of its animations also ends when another takes over.
class CharacterAnimationController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// With the states "Taunt" and "Damage".
    CROVASK_REQUIRED(Crovask::Engine::Animator*, characterAnimator)
    /// The name under which the content knows the figure.
    CROVASK_PROPERTY(QString, figure)
    /// Only a hunter can be shown mesmerised or selected.
    CROVASK_PROPERTY(bool, isHunter)
    /// The share of health at or below which the figure droops.
    CROVASK_PROPERTY(double, criticalHealthPercentage, 0.34)
    /// From the sound of full health to that of none. An empty entry is silence.
    CROVASK_PROPERTY(QStringList, hitSoundGroups)
    CROVASK_PROPERTY(QStringList, tauntSoundGroups)

    /// From 0, unhurt, to 1, fallen.
    CROVASK_PROPERTY(double, damage)
    /// Fades to 1 while health is critical.
    CROVASK_PROPERTY(double, damagedWeight)
    CROVASK_PROPERTY(bool, bitten)
    CROVASK_PROPERTY(bool, mesmerized)
    CROVASK_PROPERTY(bool, selected)

public:
    using Component::Component;

    /// Becomes another character at once, with no marks.
    void Show(const std::string& figure, bool isHunter, int currentHealth, int maxHealth);

    /// Ends when the figure has settled. Only a figure that can be seen flinches.
    Task<> SetDamageLevel(int currentHealth, int maxHealth, bool healthReduced);
    Task<> PlayTauntAnimation() { return _characterAnimator->Trigger("Taunt"); }

    void SetBittenState(bool bitten) { _bitten = bitten; }
    void SetMesmerizedState(bool mesmerized) { _mesmerized = mesmerized && isHunter(); }
    void SetSelectedState(bool selected) { _selected = selected && isHunter(); }

    Q_INVOKABLE void PlayTauntAudio() const { PlayHealthAdjustedAudioFromSoundGroups(tauntSoundGroups()); }
    Q_INVOKABLE void PlayHitAudio() const { PlayHealthAdjustedAudioFromSoundGroups(hitSoundGroups()); }

private:
    void Pose(int currentHealth, int maxHealth);
    Task<> SetDamageLayerWeight();
    void PlayHealthAdjustedAudioFromSoundGroups(const QStringList& groups) const;

    bool _damagedState = false;
    /// Counts the fades begun, so that each can tell when it has been superseded.
    int _fade = 0;
};
}
