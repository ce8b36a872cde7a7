#pragma once

#include "engine/objects/component.h"

namespace Crovask::Gameplay
{
/// One page of a dialog. Its controls work only while it is fully shown.
class Panel : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FadingPanel)

public:
    using Component::Component;

    /// `speed` is in opacity a second. A fade takes over from the one under way.
    Q_INVOKABLE void BeginFadeIn(double speed) { _fadeSpeed = speed; }
    Q_INVOKABLE void BeginFadeOut(double speed);

protected:
    void Start() override { setEnabled(opacity() > 0); }

private:
    void Update(double deltaTime) override;

    double _fadeSpeed = 0;
};

/// Shows one of its panels at a time.
class PanelController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(Crovask::Gameplay::Panel, panels)

public:
    using Component::Component;

    Q_INVOKABLE void ChangePanel(Crovask::Gameplay::Panel* newPanel);
};
}
