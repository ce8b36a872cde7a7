#pragma once

#include "runtime/record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::App
{
class AchievementService;

/// How far the player has got with one achievement.
struct AchievementData
{
    void Describe(Archive& archive);
    void Reset();

    /// Never takes progress away.
    void Merge(const AchievementData& other);

    std::string achievementID;
    bool IsComplete = false;
    /// Only countable achievements have one.
    std::optional<int> currentCount;
};

/// An achievement's definition together with its live state. The game's kinds derive from it and say when it is earned.
class Achievement : public Record
{
public:
    void Describe(Archive& archive) override;
    virtual void OnAchievementsLoaded(AchievementService&) {}

    const std::string& AchievementID() const { return Data.achievementID; }

    bool includeInUnlockCount = true;
    bool syncToPlatforms = true;
    /// The name of an emblem.
    std::string Icon;
    std::string steamAchievementId;
    std::string steamStatisticId;
    std::string androidAchievementId;
    std::string iosAchievementId;
    AchievementData Data;
};

/// In display order.
using AchievementRepo = std::vector<std::unique_ptr<Achievement>>;
}
