#pragma once

#include "engine/animation/director.h"
#include "engine/animation/timeline.h"
#include "engine/objects/component.h"
#include "engine/objects/property.h"

namespace Crovask::FrontEnd
{
/// One full screen of the main menu. It knows no other: it leaves by playing a timeline, which switches it off and the
/// next one on.
class Dialog : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MenuDialog)
    /// All the screens of a menu share one.
    CROVASK_REQUIRED(Crovask::Engine::Director*, director)
    CROVASK_PROPERTY(Crovask::Engine::Timeline*, backTransition)

public:
    using Component::Component;

    /// The screen takes no input from now until it is next enabled.
    Q_INVOKABLE void TransitionDialog(Crovask::Engine::Timeline* transition);
    Q_INVOKABLE virtual void OnBackPressed();

    bool IsTransitioning() const { return _director->IsPlaying(); }

protected:
    void OnEnabled() override { setEnabled(true); }
};
}
