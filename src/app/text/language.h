#pragma once

#include <string_view>

class QLocale;

namespace Crovask::App
{
/// The numbers are stored in the preferences.
enum class ZVSystemLanguage
{
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
    SimplifiedChinese,
    Noof
};

/// Our own codes, which name the folders of assets/locale; a few differ from the standard's. Fails for `Unknown` and
/// `Noof`, and is "en" for a number that is no language.
std::string_view IsoCode(ZVSystemLanguage language);

ZVSystemLanguage ToZvSystemLanguage(const QLocale& locale);
}
