#pragma once

#include "app/services/async_service.h"
#include "runtime/definition_store.h"

#include <filesystem>
#include <optional>
#include <set>

namespace Crovask::App
{
/// The game's content. A bundle is a folder of the asset folder, and an asset is a file or a folder within it.
/// The service is never ready when a core bundle is missing or empty.
class AssetBundleService final : public AsyncService
{
public:
    AssetBundleService(CoroutineRunner& runner, std::filesystem::path assetFolder, std::vector<std::string> bundleNames,
                       std::vector<std::string> optionalBundleNames = {});

    bool IsBundleLoaded(const std::string& bundleName) const { return _bundles.contains(bundleName); }

    // Each of these gives nothing for an asset that the bundle lacks, and logs an error as well when the bundle is not
    // loaded. An empty asset name means the whole bundle.
    std::optional<std::filesystem::path> FindAsset(const std::string& bundleName, const std::string& assetName) const;
    std::optional<std::string> LoadAsset(const std::string& bundleName, const std::string& assetName) const;
    std::vector<DataFile> LoadAllAssets(const std::string& bundleName, const std::string& folderName = {}) const;

private:
    Task<> LoadRoutine() override;
    bool TryLoadBundle(const std::string& name);

    std::filesystem::path _bundlePath;
    std::vector<std::string> _bundleNames;
    std::vector<std::string> _optionalBundleNames;
    std::set<std::string> _bundles;
};
}
