#pragma once

#include "engine/objects/component.h"

#include <QStringList>

namespace Crovask::Gameplay
{
/// A sign that pulses while it holds warnings, and spells them out when it is pressed.
class DialogWarningIcon : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DialogWarningIconBase)
    CROVASK_PROPERTY(QStringList, activeWarnings)
    CROVASK_PROPERTY(bool, warningsShown)

public:
    using Component::Component;

    bool HasActiveWarnings() const { return !_activeWarnings->isEmpty(); }

    /// Each message is held once at most.
    void AddWarning(const std::string& message);
    void RemoveWarning(const std::string& message);
    void Clear();

    Q_INVOKABLE void IconButton() { _warningsShown = HasActiveWarnings(); }
    Q_INVOKABLE void InputBlockerButton() { _warningsShown = false; }
};
}
