/*
 * Finds censored words in a chat text by regular expression and writes asterisks over them. The
 * tables are filled once from the word lists, and a word's pattern is compiled when it is first
 * searched for. For each word the search collects where its harmless exceptions stand, then marks
 * the matches that begin outside those and outside what is already marked. CensorText does not
 * look at the player's setting, so the caller has to ask Enabled.
 */
#include "online/chat/chat_filter.h"

#include "app/storage/player_prefs.h"
#include "engine/text.h"
#include "online/chat/chat_filter_words.h"
#include "runtime/log.h"

#include <QRegularExpression>

#include <map>
#include <vector>

namespace Crovask::Online
{
namespace
{
struct Match
{
    qsizetype Start = 0;
    qsizetype Length = 0;

    // The end is exclusive: a match with start 3 and length 4 holds 3 to 6, but not 7.
    bool Holds(qsizetype index) const { return Start <= index && index < Start + Length; }
};

struct Word
{
    QString Text;
    std::vector<QString> Exceptions;
};

// Separators between the letters of a censored word, as the filter has always counted them.
constexpr const char* Separator = "[^a-zA-Z0-9]";

class Tables
{
public:
    static Tables& Instance()
    {
        static Tables tables;
        return tables;
    }

    const std::vector<Word>& Words() const { return _words; }

    QString ClassOf(char32_t letter) const
    {
        // The look-alikes are already written as the inside of a character class, so they are
        // wrapped without escaping. A character that has no row, such as the "1" of "14/88",
        // stands for itself.
        const auto substitutes = _substitutes.find(letter);
        if (substitutes != _substitutes.end())
            return QStringLiteral("[%1]").arg(substitutes->second);
        return QRegularExpression::escape(QString::fromUcs4(&letter, 1));
    }

    // Returned references stay good while more patterns are added, because std::map does not move
    // its elements. An invalid pattern is kept too, so its error is logged once and not for every
    // chat line.
    const QRegularExpression& Pattern(const QString& word, bool isException)
    {
        auto& cache = isException ? _exceptionPatterns : _censoredPatterns;
        auto found = cache.find(word);
        if (found == cache.end())
        {
            QRegularExpression pattern(ChatFilter::CreateRegexPattern(word, isException),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
            if (!pattern.isValid())
                Log::Error("The chat filter's pattern of a word does not compile: {}", pattern.errorString());
            found = cache.emplace(word, std::move(pattern)).first;
        }
        return found->second;
    }

private:
    // Copies the lists but compiles nothing: CreateRegexPattern calls Instance, which must not be
    // entered again while the static is still being constructed.
    Tables()
    {
        for (const auto& [letter, substitutes] : ChatFilterWords::LeetSubstitutes())
            _substitutes.emplace(letter, Engine::ToQString(substitutes));
        for (std::string_view word : ChatFilterWords::CensoredWords())
            _words.push_back({Engine::ToQString(word), {}});
        for (const auto& [key, exceptions] : ChatFilterWords::Exceptions())
        {
            const auto word = std::ranges::find(_words, Engine::ToQString(key), &Word::Text);
            if (word == _words.end())
                continue;
            for (std::string_view exception : exceptions)
                word->Exceptions.push_back(Engine::ToQString(exception));
        }
    }

    std::map<char32_t, QString> _substitutes;
    std::vector<Word> _words;
    std::map<QString, QRegularExpression> _censoredPatterns;
    std::map<QString, QRegularExpression> _exceptionPatterns;
};

void AddMatches(const QRegularExpression& pattern, const QString& text, std::vector<Match>& matches)
{
    for (auto found = pattern.globalMatch(text); found.hasNext();)
    {
        const QRegularExpressionMatch match = found.next();
        matches.push_back({match.capturedStart(), match.capturedLength()});
    }
}
}

bool ChatFilter::Enabled(const App::IPlayerPrefs& prefs)
{
    return prefs.GetBool(PrefKey, true);
}

void ChatFilter::SetEnabled(App::IPlayerPrefs& prefs, bool enabled)
{
    prefs.SetBool(PrefKey, enabled);
    prefs.Save();
}

// Each letter is one character of its class, then as many more of them as come, then (for a censored word) as many
// separators as come; none of these repeats takes a character that could begin the next letter, and none gives back
// what it took. So there is one way to read the text from each place, and the search never backtracks through the
// combinations of repeats and separators.
QString ChatFilter::CreateRegexPattern(const QString& filterWord, bool isException)
{
    const Tables& tables = Tables::Instance();
    const QList<uint> letters = filterWord.toUcs4();
    QString pattern;
    for (qsizetype i = 0; i < letters.size(); ++i)
    {
        const QString letter = tables.ClassOf(char32_t{letters[i]});
        pattern += letter;
        if (i + 1 == letters.size())
            break;
        // The classes overlap, and "$" is also a separator. In "a$s" the "$" could repeat the "a"
        // or part the letters, and a possessive step would not give it back; the lookahead leaves
        // it for the first "s" of "ass", so the word is found.
        const QString notNext = QStringLiteral("(?!%1)").arg(tables.ClassOf(char32_t{letters[i + 1]}));
        pattern += QStringLiteral("(?:%1%2)*+").arg(notNext, letter);
        if (!isException)
            pattern += QStringLiteral("(?:%1%2)*+").arg(notNext, Separator);
    }
    return pattern;
}

QString ChatFilter::CensorText(const QString& text)
{
    if (text.isEmpty())
        return text;
    Tables& tables = Tables::Instance();
    std::vector<Match> censored;
    std::vector<Match> excepted;
    for (const Word& word : tables.Words())
    {
        excepted.clear();
        for (const QString& exception : word.Exceptions)
            AddMatches(tables.Pattern(exception, true), text, excepted);

        std::vector<Match> found;
        AddMatches(tables.Pattern(word.Text, false), text, found);
        for (const Match& match : found)
        {
            // Where a match starts decides. In "pass the ass" the match at 1 lies in the exception
            // "pass" and is dropped, while the one at 9 is masked.
            const auto holdsStart = [&](const Match& kept) { return kept.Holds(match.Start); };
            if (std::ranges::none_of(excepted, holdsStart) && std::ranges::none_of(censored, holdsStart))
                censored.push_back(match);
        }
    }

    // Each replacement is as long as what it covers, separators included ("f u c k" gives seven
    // asterisks), so the stored offsets stay right in whatever order they are applied, even where
    // matches overlap.
    QString result = text;
    for (const Match& match : censored)
        result.replace(match.Start, match.Length, QString(match.Length, u'*'));
    return result;
}
}
