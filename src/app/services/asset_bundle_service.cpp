/*
 * Treats folders under one path as bundles and reads files from them. LoadRoutine only notes which
 * folders have content and reads no asset. Each lookup goes through FindAsset, which refuses a
 * bundle that is not loaded, so LoadRoutine has to run first.
 */
#include "app/services/asset_bundle_service.h"

#include "app/services/bundle_folder.h"
#include "runtime/files.h"
#include "runtime/log.h"

namespace Crovask::App
{
AssetBundleService::AssetBundleService(CoroutineRunner& runner, std::filesystem::path assetFolder,
                                       std::vector<std::string> bundleNames,
                                       std::vector<std::string> optionalBundleNames)
    : AsyncService(runner),
      _bundlePath(BundleFolder(assetFolder)),
      _bundleNames(std::move(bundleNames)),
      _optionalBundleNames(std::move(optionalBundleNames))
{}

Task<> AssetBundleService::LoadRoutine()
{
    const Seconds start = Scheduler::Current().Now();
    for (const std::string& name : _bundleNames)
    {
        // The first required bundle that fails ends the routine, and the optional ones are then
        // not tried.
        Require(TryLoadBundle(name), "Failed to load all asset bundles: {}", (_bundlePath / name).string());
        // The time counts from the start of the routine, so it adds up over the bundles.
        Log::Info("{} loaded in {}s", name, (Scheduler::Current().Now() - start).count());
    }
    // The result is ignored, so a missing optional bundle shows only when something is looked up
    // in it.
    for (const std::string& name : _optionalBundleNames)
        TryLoadBundle(name);
    // Nothing above waits, so this statement is what makes the function a coroutine.
    co_return;
}

bool AssetBundleService::TryLoadBundle(const std::string& name)
{
    std::error_code error;
    // With an error code, a missing folder yields the end iterator instead of throwing, so missing
    // and empty folders both count as not loaded.
    if (std::filesystem::directory_iterator(_bundlePath / name, error) == std::filesystem::directory_iterator())
        return false;
    _bundles.insert(name);
    return true;
}

std::optional<std::filesystem::path> AssetBundleService::FindAsset(const std::string& bundleName,
                                                                   const std::string& assetName) const
{
    if (!IsBundleLoaded(bundleName))
    {
        Log::Error("Asset bundle not loaded: {}", bundleName);
        return std::nullopt;
    }
    const std::filesystem::path path = _bundlePath / bundleName / assetName;
    // A missing asset is not logged, unlike a missing bundle. The path may also be a folder, as
    // LoadAllAssets needs.
    return std::filesystem::exists(path) ? std::optional(path) : std::nullopt;
}

std::optional<std::string> AssetBundleService::LoadAsset(const std::string& bundleName,
                                                         const std::string& assetName) const
{
    const auto path = FindAsset(bundleName, assetName);
    return path ? std::optional(ReadFile(*path)) : std::nullopt;
}

std::vector<DataFile> AssetBundleService::LoadAllAssets(const std::string& bundleName,
                                                        const std::string& folderName) const
{
    const auto path = FindAsset(bundleName, folderName);
    // An empty result can mean a missing bundle or a missing folder.
    return path ? ReadDataFiles(*path) : std::vector<DataFile>();
}
}
