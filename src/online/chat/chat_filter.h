#pragma once

#include <QString>

#include <string_view>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Online
{
/// Masks offensive words in what players write, also when they are spelt with look-alike characters, with letters
/// repeated, or with punctuation and spaces between the letters. A longer harmless word that holds one is left alone.
///
/// Every pattern is a chain of possessive steps, so a match costs time in proportion to the text: a hostile line
/// cannot make the search run long. Main thread only: the patterns are built on first use and kept.
class ChatFilter
{
public:
    static constexpr std::string_view PrefKey = "chat_filter";

    /// Whether received chat is filtered: the player's choice, on until he turns it off.
    static bool Enabled(const App::IPlayerPrefs& prefs);
    static void SetEnabled(App::IPlayerPrefs& prefs, bool enabled);

    /// The text with each offensive word replaced by as many asterisks as it has characters, so the text keeps its
    /// length.
    static QString CensorText(const QString& text);
    /// Nothing in the text would be masked.
    static bool IsSafe(const QString& text) { return CensorText(text) == text; }

    /// The pattern that finds a word. An exception's letters may only repeat; a censored word's may also be parted by
    /// punctuation or spaces.
    static QString CreateRegexPattern(const QString& filterWord, bool isException);
};
}
