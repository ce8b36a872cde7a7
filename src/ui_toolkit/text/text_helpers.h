#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace Crovask::UI
{
/// Whether the font itself has the sign, without a fallback.
bool HasCharacterFixed(const QFont& font, char32_t codePoint);

/// The code points of the text that the font lacks, in order and with repeats.
std::u32string MissingCharacters(const QFont& font, const QString& text);
bool HasCharactersFixed(const QFont& font, const QString& text);

/// Whether the font or one of its fallbacks can draw it.
bool HasEmoji(const QFont& font, char32_t codePoint);

/// Makes text from outside safe to put into rich text.
inline QString ToUnparsedRichTextString(const QString& text)
{
    return text.toHtmlEscaped();
}

/// Six hexadecimal digits, without the "#".
inline QString ToHtmlStringRGB(const QColor& colour)
{
    return colour.name(QColor::HexRgb).mid(1).toUpper();
}

/// Counts from 1, and occurrences may overlap; -1 when there are too few. Throws for 0.
qsizetype IndexOfNth(const QString& text, const QString& value, int nth);

constexpr float KmToMiles(float km)
{
    return km / 1.609344f;
}
}
