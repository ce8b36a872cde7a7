#pragma once

#include <filesystem>
#include <string>

namespace Crovask::Tests
{
/// Has people play a saved game again, live, one action whenever the game waits for them, and expects the same hashes:
/// first all on this device, then with each side on other machines. `content` is empty for the test content.
void ReenactWithPeople(const std::string& save, const std::filesystem::path& content = {});
}
