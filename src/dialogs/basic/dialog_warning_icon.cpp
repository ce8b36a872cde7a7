/*
 * Keeps a list of distinct warning texts, and lets them stay spelled out only while that list
 * holds something.
 */
#include "dialogs/basic/dialog_warning_icon.h"

namespace Crovask::Gameplay
{
void DialogWarningIcon::AddWarning(const std::string& message)
{
    if (const QString text = Engine::ToQString(message); !_activeWarnings->contains(text))
        _activeWarnings = activeWarnings() << text;
}

void DialogWarningIcon::RemoveWarning(const std::string& message)
{
    QStringList remaining = activeWarnings();
    remaining.removeAll(Engine::ToQString(message));
    _activeWarnings = remaining;
    // Worked out after the list has been replaced, so that taking away the last warning also hides
    // the texts.
    _warningsShown = warningsShown() && HasActiveWarnings();
}

void DialogWarningIcon::Clear()
{
    _activeWarnings = QStringList();
    _warningsShown = false;
}
}
