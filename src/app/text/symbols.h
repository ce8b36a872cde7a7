#pragma once

#include "cards/symbols.h"

#include <QColor>
#include <QStringList>

#include <string>

namespace Crovask::Symbols
{
/// One character for each icon that is set, lowest flag first. Card texts hold the same characters.
std::string ToSymbolString(Icons icons);

/// The name of the emblem that stands for one icon; empty for anything else.
QString EmblemOf(Icons icon);
/// Those of all the icons that are set, lowest flag first.
QStringList EmblemsOf(Icons icons);

/// Our faces have no such characters, so this turns each into its emblem, for a label whose format is `StyledText`.
QString WithEmblems(QString styledText, const QColor& color, int size);
}
