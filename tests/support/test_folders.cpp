#include "support/test_folders.h"

#include "runtime/error.h"

#include <cstdlib>

namespace Crovask::Tests
{
std::filesystem::path TestDataFolder()
{
    return CROVASK_SOURCE_DIR "/tests/data";
}

std::filesystem::path AssetFolder()
{
    return CROVASK_SOURCE_DIR "/assets";
}

TempFolder::TempFolder()
{
    // mkdtemp puts a unique name in place of the trailing run of six capital X.
    std::string pattern = (std::filesystem::temp_directory_path() / "crovask-test-").string() + std::string(6, 'X');
    Require(::mkdtemp(pattern.data()) != nullptr, "Cannot make the folder {}", pattern);
    _path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}
}
