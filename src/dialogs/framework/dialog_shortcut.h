#pragma once

#include "engine/objects/component.h"

namespace Crovask::Gameplay
{
/// Reports an input action, such as "UICancel", while it is active and no other dialog lies in front.
class DialogShortcut : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QString, action)

public:
    using Component::Component;

    Q_SIGNAL void triggered();

protected:
    void OnEnabled() override;
};
}
