#pragma once

#include <filesystem>

namespace Crovask::App
{
/// Where this platform keeps its bundles, within the asset folder.
std::filesystem::path BundleFolder(const std::filesystem::path& assetFolder);
}
