#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Tests
{
/// A player whom nobody plays: a name and one statistic's value, reached at `Updated` (milliseconds since 1970).
struct MadeUpPlayer
{
    std::string PlayerId;
    std::string DisplayName;
    std::int64_t Value = 0;
    std::int64_t Updated = 0;
};

/// Writes the players straight into the store of the server whose data folder this is, in one transaction, with the
/// counts by which leaderboards place them. Thousands take a moment, where signing each in would take minutes. Ids
/// are sixteen capital hexadecimal digits, as the server makes them.
void AddMadeUpPlayers(const std::filesystem::path& dataFolder, std::string_view statistic,
                      const std::vector<MadeUpPlayer>& players);
}
