/*
 * Picks the folder by the platform the application reports: on Windows "game" becomes
 * "game/AssetBundles/Desktop", while a platform without a case gets the asset folder itself. The
 * path is built without checking that it exists.
 */
#include "app/services/bundle_folder.h"

#include "app/platform/application.h"

namespace Crovask::App
{
std::filesystem::path BundleFolder(const std::filesystem::path& assetFolder)
{
    switch (Application::Current().Platform)
    {
    case RuntimePlatform::MacOS: return assetFolder / "AssetBundles/MacOS";
    case RuntimePlatform::Windows: return assetFolder / "AssetBundles/Desktop";
    case RuntimePlatform::IPhone: return assetFolder / "AssetBundles/iOS";
    case RuntimePlatform::Android: return assetFolder / "AssetBundles/Android";
    case RuntimePlatform::Switch: return assetFolder / "AssetBundles/Switch";
    default: return assetFolder;
    }
}
}
