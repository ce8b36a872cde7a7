/*
 * Maps languages to the codes that name their asset folders, and a Qt locale to a language.
 * IsoCode indexes a table by the enumerator's number; ToZvSystemLanguage settles the special cases
 * in a switch and finds the rest by comparing names.
 */
#include "app/text/language.h"

#include "runtime/enum.h"
#include "runtime/error.h"

#include <QLocale>

namespace Crovask::App
{
std::string_view IsoCode(ZVSystemLanguage language)
{
    // The order is that of the enumerators, so a new one needs its code at the same place: Spanish
    // is number 34, and so is "es-ES". The empty entries are Unknown and Noof.
    static constexpr std::string_view Codes[] = {
        "af", "ar", "eu", "be", "bg",    "ca", "zhtw", "cs", "da", "nl", "en", "et",   "fo", "fi", "fr",
        "de", "el", "he", "hu", "is",    "id", "it",   "jp", "kr", "lv", "lt", "no",   "pl", "pt", "ro",
        "ru", "sr", "sk", "sl", "es-ES", "sv", "th",   "tr", "uk", "vi", "",   "zhcn", ""};
    const auto index = static_cast<std::size_t>(language);
    const std::string_view code = index < std::size(Codes) ? Codes[index] : "en";
    Require(!code.empty(), "unknown language code");
    return code;
}

ZVSystemLanguage ToZvSystemLanguage(const QLocale& locale)
{
    switch (locale.language())
    {
    case QLocale::Chinese:
        return locale.script() == QLocale::SimplifiedHanScript ? ZVSystemLanguage::SimplifiedChinese
                                                               : ZVSystemLanguage::Chinese;
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk: return ZVSystemLanguage::Norwegian;
    case QLocale::Serbian:
    case QLocale::Croatian: return ZVSystemLanguage::SerboCroatian;
    default: break;
    }

    const std::string name = QLocale::languageToString(locale.language()).toStdString();
    for (const Enumerator& language : EnumeratorsOf<ZVSystemLanguage>())
    {
        // Qt's English name has to equal the enumerator's exactly, as "French" does.
        if (language.Name == name)
            return static_cast<ZVSystemLanguage>(language.Value);
    }
    return ZVSystemLanguage::Unknown;
}
}
