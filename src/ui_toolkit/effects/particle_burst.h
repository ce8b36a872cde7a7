#pragma once

#include "engine/objects/component.h"

namespace Crovask::UI
{
/// Particles that fly once and are gone. QML draws them from `progress`, which needs no shaders.
class ParticleBurst : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(double, duration, 0.9)
    /// From 0 to 1.
    CROVASK_PROPERTY(double, progress)

public:
    using Component::Component;

protected:
    /// A burst that was hidden does not come back half flown.
    void OnDisabled() override { Engine::Destroy(this); }

private:
    void Update(double deltaTime) override;
};

/// A playing copy of `source` at a place in `parent`, or with `worldSpacePos` on the stage. It removes itself.
ParticleBurst& PlayParticle(const Engine::Prefab& source, QQuickItem& parent, QPointF position = {},
                            bool worldSpacePos = false);
}
