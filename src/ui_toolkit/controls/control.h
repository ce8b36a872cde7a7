#pragma once

#include "engine/selection/selectable.h"

namespace Crovask::UI
{
/// What the toolkit's controls share: hovering selects them, and they sound when worked.
class Control : public Engine::Selectable
{
    Q_OBJECT
    QML_ELEMENT
    /// A sound group. Empty is silent.
    CROVASK_PROPERTY(QString, sound, "click")

public:
    explicit Control(QQuickItem* parent = nullptr);

protected:
    void OnSelect(std::optional<Engine::Direction> move) override;
    void PlaySound() const;
};
}
