#pragma once

#include "front_end/statistics/statistics_records.h"
#include "front_end/statistics/statistics_service.h"
#include "state/localisation.h"

#include <filesystem>
#include <optional>

namespace Crovask::FrontEnd
{
enum class PlayedType
{
    Normal,
    Ally
};

/// assets/statistics/mappings.json: the statistic that counts each card's plays, and the text that names each
/// statistic.
struct StatisticsMappings
{
    static StatisticsMappings Load(const std::filesystem::path& assetFolder);

    void Describe(Archive& archive);

    /// By the card's name.
    std::vector<std::pair<std::string, std::vector<std::pair<PlayedType, std::string>>>> CardMapping;
    std::vector<std::pair<std::string, std::string>> LocalisationMapping;
};

/// This game's statistics: the shared store, and beside it counters by character and by period. It reaches a save point
/// whenever a game is finished or left.
class CvkStatisticsService final : public StatisticsService
{
public:
    enum class Period
    {
        Daily = 0,
        Weekly = 1,
        Monthly = 2,
        Persistent = 3,
        AllTimed = 3
    };

    CvkStatisticsService(StatisticsMappings mappings, const ILocalisationService& localiser, App::IStorage& storage);

    /// Closing the window in the middle of a game is leaving it, too.
    void OnQuit() { HandleGameEnd(); }

    /// With no account to take them from, the timed and the characters' counters start empty.
    void SetUpForOfflinePlay(const std::vector<std::string>& characterNames);

    bool HasCharacterStats() const { return _characterSpecificStatistics.has_value(); }
    const std::optional<CharacterStatsCollection>& CharacterStats() const { return _characterSpecificStatistics; }
    void SetCharacterSpecificStatistics(CharacterStatsCollection newCharacterStats, bool mergeWithPrevious);
    const CharacterStat* GetStatsForCharacter(std::string_view charName) const;
    int GetStatForCharacter(std::string_view charName, std::string_view statKey) const;
    void UpdateStatForCharacter(std::string_view charName, std::string_view statKey, int valueChange,
                                bool createStatIfNoneExisting = true);

    void SetTimedStats(TimedStats stats) { _currentTimedStats = std::move(stats); }
    const std::optional<TimedStats>& CurrentTimedStats() const { return _currentTimedStats; }
    int GetTimedStat(Period period, std::string_view statKey) const;

    /// The daily list always, and the weekly and monthly ones by the period's bits.
    void UpdateTimedStat(std::string_view statKey, int valueChange, Period periodsToUpdate,
                         bool createStatIfNoneExisting = true);

    /// Empty for a play that no statistic counts.
    std::string GetStatNameFromCardData(std::string_view cardName, PlayedType typeOfPlayed) const;
    std::string TryGetLocalisedStatName(const std::string& statName) const;

    Event<const CharacterStatsCollection&> SavePointCharacterSpecific;
    Event<const TimedStats&> SavePointTimedStats;

private:
    void HandleGameEnd();

    StatisticsMappings _mappings;
    const ILocalisationService& _localiser;
    std::optional<CharacterStatsCollection> _characterSpecificStatistics;
    std::optional<TimedStats> _currentTimedStats;
    Subscription _gameEnd;
};
}
