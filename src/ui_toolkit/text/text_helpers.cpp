/*
 * Tells which characters a font can draw and finds the nth place where one text occurs in another.
 */
#include "ui_toolkit/text/text_helpers.h"

#include "engine/text.h"

#include <QFontMetrics>
#include <QRawFont>

namespace Crovask::UI
{
bool HasCharacterFixed(const QFont& font, char32_t codePoint)
{
    return QRawFont::fromFont(font).supportsCharacter(static_cast<uint>(codePoint));
}

std::u32string MissingCharacters(const QFont& font, const QString& text)
{
    // In UTF-32 a character beyond the basic plane is one element, not two surrogates, so the font
    // is asked about it whole.
    std::u32string missing = text.toStdU32String();
    std::erase_if(missing, [&](char32_t codePoint) { return HasCharacterFixed(font, codePoint); });
    return missing;
}

bool HasCharactersFixed(const QFont& font, const QString& text)
{
    return MissingCharacters(font, text).empty();
}

bool HasEmoji(const QFont& font, char32_t codePoint)
{
    return QFontMetrics(font).inFontUcs4(codePoint);
}

qsizetype IndexOfNth(const QString& text, const QString& value, int nth)
{
    Require(nth != 0, "Cannot find the zeroth instance of {}", value);
    qsizetype found = text.indexOf(value);
    // Searching on from found + 1 is what lets matches overlap: "aa" in "aaa" is found at 0, then
    // at 1.
    for (int i = 1; i < nth && found >= 0; ++i)
        found = text.indexOf(value, found + 1);
    return found;
}
}
