#pragma once

#include "engine/selection/selectable.h"

namespace Crovask::UI
{
/// Implemented by groups and views, which want to know when the selection enters them.
class IButtonSelectionChanged
{
public:
    virtual ~IButtonSelectionChanged() = default;

    virtual void ButtonSelected(Engine::Selectable& button) = 0;
    virtual void ButtonDeselected(Engine::Selectable& /*button*/) {}
};

struct ControlEvents
{
    /// A player worked a control, which names the sound group to play.
    static inline Event<const std::string&> SoundRequested;
};

/// What the toolkit's controls share: hovering selects them, they sound when worked, and they tell the groups and views
/// around them that they were selected.
class Control : public Engine::Selectable
{
    Q_OBJECT
    QML_ELEMENT
    /// Empty is silent.
    CROVASK_PROPERTY(QString, sound, "Click")
    /// Told of the selection as well, for a group or view that is not among its parents.
    CROVASK_PROPERTY(QQuickItem*, selectionHandler)

public:
    explicit Control(QQuickItem* parent = nullptr);

protected:
    void OnSelect(std::optional<Engine::Direction> move) override;
    void PlaySound() const;
};
}
