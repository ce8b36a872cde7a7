#pragma once

#include "engine/objects/component.h"

namespace Crovask::Engine
{
/// The root of a scene's QML file. It fills the stage; a scene with a higher `z` lies in front.
class Scene : public Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    /// The name of its QML type, by which it was loaded.
    QString Name() const { return objectName(); }
};
}
