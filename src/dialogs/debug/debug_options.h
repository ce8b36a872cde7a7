#pragma once

// The switches and values of the debug panel. They only mirror the game: each asks for it every frame, so an edit that
// the game refuses simply does not show.

#include "engine/objects/component.h"

namespace Crovask::Gameplay
{
class PlayerDebugOption : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// One flag of `PlayerDebugging::Options`.
    CROVASK_REQUIRED(int, debugOption)
    CROVASK_PROPERTY(bool, isOn)
    /// A game has answered.
    CROVASK_PROPERTY(bool, known)

public:
    using Component::Component;

    Q_INVOKABLE void UpdateBoolOption(bool setting) const;

protected:
    void OnEnabled() override;

private:
    void Update(double deltaTime) override;
};

class GameDebugIntegerOptionSlider : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// A `GameDebugging::IntegerOptionMapping`.
    CROVASK_REQUIRED(int, integerOptionMapping)
    CROVASK_PROPERTY(int, value)

public:
    using Component::Component;

    /// Drops the fraction.
    Q_INVOKABLE void UpdateIntegerOption(double setting) const;

protected:
    void OnEnabled() override;

private:
    void Update(double deltaTime) override;
};
}
