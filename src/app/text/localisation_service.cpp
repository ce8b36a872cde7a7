/*
 * Loads one language's tables into a map and serves texts from it. LoadRoutine picks the stored
 * language and SetLanguage a new one; both go through Load, which replaces the map and saves the
 * choice only after everything has been read. GetText then looks a key up and fills in the
 * parameters.
 */
#include "app/text/localisation_service.h"

#include "app/platform/application.h"
#include "app/services/asset_bundle_service.h"
#include "app/storage/player_prefs.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "runtime/text.h"

#include <algorithm>

namespace Crovask::App
{
namespace
{
constexpr std::string_view PrefsKeyCurrentLanguage = "current_language";
}

CvkLocalisationService::CvkLocalisationService(Config config, CoroutineRunner& runner,
                                               const AssetBundleService& assetBundles, IPlayerPrefs& playerPrefs)
    : AsyncService(runner, {&assetBundles}),
      _config(std::move(config)),
      _assetBundles(assetBundles),
      _playerPrefs(playerPrefs)
{}

std::string CvkLocalisationService::GetText(const std::string& key, const LocaleParams& values) const
{
    std::string text = LookUp(key);
    // A later token is also found inside a value put in earlier: if "{a}" is replaced by "{b}",
    // that in turn is replaced by the value of "{b}".
    for (const LocaleParam& value : values)
        text = ReplaceAll(text, value.ParamToken, value.Value);
    return text;
}

std::string CvkLocalisationService::LookUp(const std::string& key) const
{
    const auto found = _textData.find(key);
    if (found == _textData.end())
    {
        Log::Warning("Failed to find text for key {}", key);
        return "*" + key + "*";
    }
    return _config.EnableLocalisationStringTestBrackets ? "[" + found->second + "]" : found->second;
}

ZVSystemLanguage CvkLocalisationService::GetDefaultLanguage() const
{
    using enum ZVSystemLanguage;
    const ZVSystemLanguage device = Application::Current().SystemLanguage;
    // Each Chinese script stands in for the other: a device set to SimplifiedChinese gets Chinese
    // when only that one is on the list.
    const ZVSystemLanguage nearest = device == Chinese             ? SimplifiedChinese
                                     : device == SimplifiedChinese ? Chinese
                                                                   : English;
    for (const ZVSystemLanguage candidate : {device, nearest})
    {
        if (std::ranges::count(_config.Languages, candidate) > 0)
            return candidate;
    }
    return English;
}

void CvkLocalisationService::SetLanguage(ZVSystemLanguage language)
{
    try
    {
        Load(language);
    }
    catch (const std::runtime_error& error)
    {
        Log::Error("{}", error.what());
        return;
    }
    // Raised after Load, so listeners that ask for their texts at once get those of the new
    // language.
    LanguageChanged.Raise();
}

Task<> CvkLocalisationService::LoadRoutine()
{
    const auto stored = ZVSystemLanguage{_playerPrefs.GetInt(PrefsKeyCurrentLanguage, ToNumber(GetDefaultLanguage()))};
    try
    {
        Load(EnumName(stored).empty() ? ZVSystemLanguage::English : stored);
    }
    catch (const std::runtime_error& error)
    {
        // English is the last resort, so trying it again would only repeat the failure. For
        // another language the fallback also overwrites the stored choice, since Load saves what
        // it loads.
        if (stored == ZVSystemLanguage::English)
            throw;
        Log::Warning("{}", error.what());
        Load(ZVSystemLanguage::English);
    }
    co_return;
}

void CvkLocalisationService::Load(ZVSystemLanguage language)
{
    using Table = std::vector<std::pair<std::string, std::string>>;

    Log::Info("Setting language: {}", EnumName(language));
    const std::string code(IsoCode(language));
    std::unordered_map<std::string, std::string> texts;
    for (const DataFile& file : _assetBundles.LoadAllAssets("locale", code))
    {
        const std::string source = fmt::format("locale/{}/{}", code, file.Name);
        // The files share one map, so a key that occurs twice keeps the text read last. A
        // backslash followed by the letter n becomes a real line break.
        for (const auto& [key, text] : ReadJson<Table>(file.Text, {Dialect::Content, source}))
            texts[key] = ReplaceAll(text, "\\n", "\n");
    }
    Require(!texts.empty(), "Unable to load language asset for: {}LangAsset", code);

    // Stored last: a language that does not load must not be the one that the next launch starts with.
    _textData = std::move(texts);
    _language = language;
    _playerPrefs.SetInt(PrefsKeyCurrentLanguage, ToNumber(language));
    _playerPrefs.Save();
}
}
