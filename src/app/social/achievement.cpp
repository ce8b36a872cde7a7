/*
 * Describes achievements for storage and combines two records of the same progress. A count that
 * is present marks an achievement as countable, and the type tag carries that distinction through
 * the JSON.
 */
#include "app/social/achievement.h"

#include "runtime/archive.h"

#include <algorithm>

namespace Crovask::App
{
namespace
{
/// Today's name first, then those that older builds stored.
constexpr std::string_view CountableTypeNames[] = {
    "ZelvoGames.SocialServices.Achievements.CountableAchievementData",
    "Shared.Achievements.CountableAchievementData",
    "Shared.Scripts.Achievements.CountableAchievementData",
};
}

void AchievementData::Describe(Archive& archive)
{
    std::string type = currentCount ? fmt::format("{}, ZelvoGames.SocialServices", CountableTypeNames[0]) : "";
    if (archive.IsReading())
        archive.TypeTag(type);
    else if (currentCount)
        archive.Member("$type", type);
    // An empty tag means a plain achievement; a tag outside the list is refused rather than read
    // as one.
    if (archive.IsReading() && !type.empty() && std::ranges::count(CountableTypeNames, type) == 0)
        archive.Refuse(fmt::format("unknown type \"{}\"", type));

    archive.Member("achievementID", achievementID);
    archive.Member("IsComplete", IsComplete);
    if (!type.empty())
        archive.Member("currentCount", currentCount);
}

void AchievementData::Reset()
{
    IsComplete = false;
    // Set to zero rather than emptied, since an empty count would make the achievement plain.
    if (currentCount)
        currentCount = 0;
}

void AchievementData::Merge(const AchievementData& other)
{
    IsComplete = IsComplete || other.IsComplete;
    // Counts 3 and 5 give 5. A count in the other record is ignored when this one has none.
    if (currentCount)
        currentCount = std::max(*currentCount, other.currentCount.value_or(0));
}

void Achievement::Describe(Archive& archive)
{
    // The definition's name doubles as the ID that stored progress is matched by.
    archive.Required("Name", Data.achievementID);
    archive.Member("Icon", Icon);
    archive.Member("IncludeInUnlockCount", includeInUnlockCount);
    archive.Member("SyncToPlatforms", syncToPlatforms);
    archive.Member("SteamAchievementId", steamAchievementId);
    archive.Member("SteamStatisticId", steamStatisticId);
    archive.Member("AndroidAchievementId", androidAchievementId);
    archive.Member("IosAchievementId", iosAchievementId);
}
}
