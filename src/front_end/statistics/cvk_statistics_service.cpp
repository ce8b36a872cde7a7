/*
 * Keeps counters by character and by period beside the shared statistics store, and finds the
 * statistic of a card and the text of a statistic. Both sets of counters are optional: until they
 * are set, reads give 0 or null and changes are dropped. The end of a game, or quitting, saves the
 * shared store and then raises a save point for each set that exists. Handlers of those events get
 * a reference to the live counters.
 */
#include "front_end/statistics/cvk_statistics_service.h"

#include "runtime/files.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "state/events/game_events.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
namespace
{
// Searches from the front, so the first of two equal keys wins. The result points into the given
// pairs and lasts only as long as they do; null means that there is no such key.
template <class Pairs, class Key>
const auto* FindValue(const Pairs& pairs, const Key& key)
{
    const auto found = std::ranges::find(pairs, key, &Pairs::value_type::first);
    return found == pairs.end() ? nullptr : &found->second;
}
}

StatisticsMappings StatisticsMappings::Load(const std::filesystem::path& assetFolder)
{
    // Without the file there is nothing to show, and the asset service reports its folder missing.
    const std::filesystem::path file = assetFolder / "statistics" / "mappings.json";
    if (!std::filesystem::exists(file))
        return {};
    return ReadJson<StatisticsMappings>(ReadFile(file), {Dialect::Content, file.string()});
}

void StatisticsMappings::Describe(Archive& archive)
{
    archive.Required("CardMapping", CardMapping);
    archive.Required("LocalisationMapping", LocalisationMapping);
}

// The localiser is held by reference and must outlive the service. The subscription is the last
// member, so it is made after everything the handler uses.
CvkStatisticsService::CvkStatisticsService(StatisticsMappings mappings, const ILocalisationService& localiser,
                                           App::IStorage& storage)
    : StatisticsService(storage),
      _mappings(std::move(mappings)),
      _localiser(localiser),
      _gameEnd(Core::GameEvents::End.Subscribe(this, &CvkStatisticsService::HandleGameEnd))
{}

void CvkStatisticsService::HandleGameEnd()
{
    SaveStats();
    if (_characterSpecificStatistics)
        SavePointCharacterSpecific.Raise(*_characterSpecificStatistics);
    if (_currentTimedStats)
        SavePointTimedStats.Raise(*_currentTimedStats);
}

void CvkStatisticsService::SetUpForOfflinePlay(const std::vector<std::string>& characterNames)
{
    CharacterStatsCollection characters;
    for (const std::string& name : characterNames)
        characters.push_back({{}, name});
    // The names carry no counts, so merging them leaves earlier counts as they were; if nothing
    // has been counted yet, the fresh list takes over.
    SetCharacterSpecificStatistics(std::move(characters), true);
    if (!_currentTimedStats)
        SetTimedStats({});
}

void CvkStatisticsService::SetCharacterSpecificStatistics(CharacterStatsCollection newCharacterStats,
                                                          bool mergeWithPrevious)
{
    const auto hasCounted = [](const CharacterStat& character) { return !character.Stats.empty(); };
    // With no earlier count there is nothing to merge into, so the new list replaces the old,
    // names included. HasCharacterStats must be asked before the optional is read.
    if (!mergeWithPrevious || !HasCharacterStats() || std::ranges::none_of(*_characterSpecificStatistics, hasCounted))
    {
        _characterSpecificStatistics = std::move(newCharacterStats);
        return;
    }
    for (const CharacterStat& character : newCharacterStats)
    {
        // Only characters already in the collection take part: UpdateStatForCharacter passes over
        // an unknown name.
        for (const StatPair& pair : character.Stats)
            UpdateStatForCharacter(character.CharacterName, pair.Name, pair.Value);
    }
}

// The pointer reaches into the collection, so it must not be kept once
// SetCharacterSpecificStatistics has replaced it.
const CharacterStat* CvkStatisticsService::GetStatsForCharacter(std::string_view charName) const
{
    if (!HasCharacterStats())
        return nullptr;
    const auto found = std::ranges::find(*_characterSpecificStatistics, charName, &CharacterStat::CharacterName);
    return found == _characterSpecificStatistics->end() ? nullptr : &*found;
}

int CvkStatisticsService::GetStatForCharacter(std::string_view charName, std::string_view statKey) const
{
    const CharacterStat* character = GetStatsForCharacter(charName);
    return character ? character->Get(statKey) : 0;
}

void CvkStatisticsService::UpdateStatForCharacter(std::string_view charName, std::string_view statKey, int valueChange,
                                                  bool createStatIfNoneExisting)
{
    // The cast is legal because neither this method nor the collection itself is const.
    if (auto* character = const_cast<CharacterStat*>(GetStatsForCharacter(charName)))
        character->Update(statKey, valueChange, createStatIfNoneExisting);
}

int CvkStatisticsService::GetTimedStat(Period period, std::string_view statKey) const
{
    if (!_currentTimedStats)
        return 0;
    switch (period)
    {
    case Period::Daily: return _currentTimedStats->Daily.Get(statKey);
    case Period::Weekly: return _currentTimedStats->Weekly.Get(statKey);
    case Period::Monthly: return _currentTimedStats->Monthly.Get(statKey);
    // The combined value 3 names no single list, so it reads as 0.
    default: return 0;
    }
}

void CvkStatisticsService::UpdateTimedStat(std::string_view statKey, int valueChange, Period periodsToUpdate,
                                           bool createStatIfNoneExisting)
{
    if (!_currentTimedStats)
    {
        Log::Warning("Current Timed Stats not setup in the statistics service before trying to update a value");
        return;
    }
    _currentTimedStats->Daily.Update(statKey, valueChange, createStatIfNoneExisting);
    // AllTimed is 3, so 3 & 1 and 3 & 2 both pass and all three lists change. Monthly is 2, so 2 &
    // 1 is 0 and the weekly list is left out.
    if (ToNumber(periodsToUpdate) & ToNumber(Period::Weekly))
        _currentTimedStats->Weekly.Update(statKey, valueChange, createStatIfNoneExisting);
    if (ToNumber(periodsToUpdate) & ToNumber(Period::Monthly))
        _currentTimedStats->Monthly.Update(statKey, valueChange, createStatIfNoneExisting);
}

std::string CvkStatisticsService::GetStatNameFromCardData(std::string_view cardName, PlayedType typeOfPlayed) const
{
    const auto* plays = FindValue(_mappings.CardMapping, cardName);
    // A card may be counted for one way of playing it and not for the other, which also gives an
    // empty name.
    const std::string* key = plays ? FindValue(*plays, typeOfPlayed) : nullptr;
    return key ? *key : std::string();
}

std::string CvkStatisticsService::TryGetLocalisedStatName(const std::string& statName) const
{
    if (const std::string* textKey = FindValue(_mappings.LocalisationMapping, statName))
        return _localiser.GetText(*textKey);
    Log::Error("Failed to get localise key for {}, may not be setup in the localisationMapping", statName);
    return statName;
}
}
