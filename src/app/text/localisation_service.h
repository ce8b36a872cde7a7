#pragma once

#include "app/services/async_service.h"
#include "app/text/language.h"
#include "runtime/event.h"
#include "state/localisation.h"

#include <unordered_map>

namespace Crovask::App
{
class AssetBundleService;
class IPlayerPrefs;

/// Every text that a player sees, by key. A language is the folder of the "locale" bundle that its code names, and all
/// the tables in that folder together. Texts may be asked for once the service is ready.
class CvkLocalisationService final : public AsyncService, public ILocalisationService
{
public:
    struct Config
    {
        /// Puts brackets round every text, which shows up those that bypass this service.
        bool EnableLocalisationStringTestBrackets = false;
        std::vector<ZVSystemLanguage> Languages = SupportedLanguages();
    };

    static std::vector<ZVSystemLanguage> SupportedLanguages() { return {ZVSystemLanguage::English}; }

    CvkLocalisationService(Config config, CoroutineRunner& runner, const AssetBundleService& assetBundles,
                           IPlayerPrefs& playerPrefs);

    /// A missing key is warned of and shown between asterisks. The values are applied in order, each to the whole text.
    std::string GetText(const std::string& key, const LocaleParams& values = {}) const override;
    bool TextExistsForKey(const std::string& key) const override { return _textData.contains(key); }

    /// Loads the language, stores the choice and tells the listeners. One that cannot be loaded changes nothing.
    void SetLanguage(ZVSystemLanguage language);
    ZVSystemLanguage CurrentLanguage() const { return _language; }
    ZVSystemLanguage GetDefaultLanguage() const;
    const std::vector<ZVSystemLanguage>& GetSupportedLanguages() const { return _config.Languages; }

    Event<> LanguageChanged;

private:
    Task<> LoadRoutine() override;
    void Load(ZVSystemLanguage language);
    std::string LookUp(const std::string& key) const;

    Config _config;
    const AssetBundleService& _assetBundles;
    IPlayerPrefs& _playerPrefs;
    ZVSystemLanguage _language = ZVSystemLanguage::English;
    std::unordered_map<std::string, std::string> _textData;
};
}
