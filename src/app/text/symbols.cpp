/*
 * Translates between icon flags, the characters that card texts hold and the names of emblem
 * pictures, all by way of one table.
 */
#include "app/text/symbols.h"

#include <algorithm>

namespace Crovask::Symbols
{
namespace
{
struct Symbol
{
    Icons Icon;
    const char* Character;
    const char* Emblem;
};

// ToSymbolString and EmblemsOf walk these rows from the top, so the order here is the order of
// their results.
constexpr Symbol AllSymbols[] = {
    {Icons::Fangs, "\U0001F444", "fangs"},         {Icons::Strength, "\u270A", "mailed-fist"},
    {Icons::Claws, "\U0001F590", "claw-slashes"},  {Icons::Mesmerize, "\U0001F441", "psychic-waves"},
    {Icons::Plotting, "\U0001F3B4", "chess-king"}, {Icons::Bat, "\U0001F987", "bat"},
    {Icons::Mist, "\U0001F32B", "dust-cloud"},
};
}

std::string ToSymbolString(Icons icons)
{
    std::string text;
    for (const Symbol& symbol : AllSymbols)
        if (HasFlags(icons, symbol.Icon))
            text += symbol.Character;
    return text;
}

QString EmblemOf(Icons icon)
{
    // Compared for equality, so two flags together match no row and give an empty name.
    const Symbol* symbol = std::ranges::find(AllSymbols, icon, &Symbol::Icon);
    return symbol == std::end(AllSymbols) ? "" : symbol->Emblem;
}

QStringList EmblemsOf(Icons icons)
{
    QStringList emblems;
    for (const Symbol& symbol : AllSymbols)
        if (HasFlags(icons, symbol.Icon))
            emblems += symbol.Emblem;
    return emblems;
}

QString WithEmblems(QString styledText, const QColor& color, int size)
{
    // The colour's name loses its leading #, which would start a fragment in the address: a red
    // bat is asked for as bat/ff0000.
    const QString picture = R"(<img src="image://emblem/%1/%2" width="%3" height="%3" align="middle">)";
    for (const Symbol& symbol : AllSymbols)
        styledText.replace(symbol.Character, picture.arg(symbol.Emblem, color.name().mid(1), QString::number(size)));
    return styledText;
}
}
