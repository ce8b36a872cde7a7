/*
 * Moves each burst from progress 0 to 1 and destroys it on the frame it gets there, while
 * PlayParticle makes and places new ones.
 */
#include "ui_toolkit/effects/particle_burst.h"

#include "engine/stage.h"

#include <algorithm>

namespace Crovask::UI
{
void ParticleBurst::Update(double deltaTime)
{
    // A deltaTime of 0.09 with a duration of 0.9 adds 0.1. The cap makes the last step land on
    // exactly 1, which the equality test below relies on.
    _progress = std::min(1.0, progress() + deltaTime / duration());
    if (progress() == 1)
        Engine::Destroy(this);
}

ParticleBurst& PlayParticle(const Engine::Prefab& source, QQuickItem& parent, QPointF position, bool worldSpacePos)
{
    auto& burst = Engine::Instantiate<ParticleBurst>(source, &parent);
    burst.setPosition(worldSpacePos ? parent.mapFromItem(&Engine::Stage::Current().Root(), position) : position);
    return burst;
}
}
