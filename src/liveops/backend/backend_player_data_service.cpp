#include "liveops/backend/backend_player_data_service.h"

#include "liveops/backend/service_calls.h"

namespace Crovask::LiveOps::Backend
{
namespace Wire = Protocol::Backend;

namespace
{
/// The text of the one entry asked for; nothing when there is none.
std::optional<std::string> EntryOf(const Wire::DataMap& data, std::string_view key)
{
    const auto found = std::ranges::find(data, key, &std::pair<std::string, Wire::DataRecord>::first);
    return found == data.end() ? std::nullopt : std::optional(found->second.Value);
}

/// The texts of a stored record that is missing, that is not JSON of its shape, and that is JSON's null.
struct StoredMessages
{
    std::string Missing;
    std::string Malformed;
    std::string Empty;
};

/// A stored record's text read as the record: 404 when there is none, 400 when it cannot be read.
template <class Record>
auto StoredRecord(std::optional<Record> (*readText)(std::string_view), StoredMessages messages)
{
    return [readText, messages](const std::optional<std::string>& text) {
        if (!text)
            throw Refusal{{Codes::NotFound, messages.Missing}};
        std::optional<Record> record;
        try
        {
            record = readText(*text);
        }
        catch (const DataError&)
        {
            throw Refusal{{Codes::BadRequest, messages.Malformed}};
        }
        if (!record)
            throw Refusal{{Codes::BadRequest, messages.Empty}};
        return *record;
    };
}

/// An entry that is missing is empty text.
std::string TextOrEmpty(const std::optional<std::string>& text)
{
    return text.value_or("");
}

/// Reads one entry of the player's own data, or of what he has in all of the publisher's games, and answers with what
/// `finish` makes of its text, which is nothing when there is no such entry.
template <class Call, class Result, class Finish>
Task<Answer<Result>> ReadUserData(ServiceCalls& calls, std::string key, Finish finish)
{
    return calls.Ask<Call, Result>({.Keys = {key}}, [key, finish](const Wire::GetUserDataAnswer& answer) {
        return finish(EntryOf(answer.Data, key));
    });
}

Task<Answer<>> WriteUserData(ServiceCalls& calls, const std::string& key, const std::string& text)
{
    return calls.Tell<Api::UpdateUserData>({.Data = {{key, text}}, .Permission = "Public"});
}
}

BackendPlayerDataService::BackendPlayerDataService(BackendClient& client)
    : _calls(std::make_unique<ServiceCalls>(client))
{}

BackendPlayerDataService::~BackendPlayerDataService() = default;

bool BackendPlayerDataService::IsLoggedIn() const
{
    return _calls->Client().IsSignedIn();
}

Task<Answer<std::string>> BackendPlayerDataService::GetRank()
{
    return ReadUserData<Api::GetUserData, std::string>(*_calls, SELECTED_RANK_KEY, TextOrEmpty);
}

Task<Answer<>> BackendPlayerDataService::SetRank(const std::string& rankId)
{
    return WriteUserData(*_calls, SELECTED_RANK_KEY, rankId);
}

Task<Answer<std::map<std::string, std::int32_t>>> BackendPlayerDataService::GetStats(
    const std::vector<std::string>& statNames)
{
    return _calls->Ask<Api::GetStatistics, std::map<std::string, std::int32_t>>(
        {.StatisticNames = statNames}, [](const Wire::GetStatisticsAnswer& answer) {
            std::map<std::string, std::int32_t> values;
            for (const Wire::StatisticValue& statistic : answer.Statistics)
                values[statistic.StatisticName] = statistic.Value;
            return values;
        });
}

Task<Answer<>> BackendPlayerDataService::UpdateStats(const std::vector<StatUpdate>& statsToUpdate)
{
    return _calls->Tell<Api::UpdateStatistics>({.Statistics = statsToUpdate});
}

Task<Answer<CharacterStatsCollection>> BackendPlayerDataService::GetCharacterStats()
{
    return ReadUserData<Api::GetUserData, CharacterStatsCollection>(
        *_calls, CHARACTERS_STATS_KEY,
        StoredRecord(CharacterStatsFromJson, {"No Character Stats Found", "Unable to deserialize character stats",
                                              "Unable to deserialize character stats"}));
}

Task<Answer<>> BackendPlayerDataService::SetCharacterStats(const CharacterStatsCollection& newStats)
{
    return WriteUserData(*_calls, CHARACTERS_STATS_KEY, ToJson(newStats));
}

Task<Answer<TimedStats>> BackendPlayerDataService::GetTimedStats()
{
    return ReadUserData<Api::GetUserData, TimedStats>(
        *_calls, PLAYER_DATA_TIMED_STATS,
        StoredRecord(TimedStatsFromJson, {"No Timed Stats Found", "Unable to deserialize timed stats",
                                          "Unable to deserialize timed stats stats"}));
}

Task<Answer<>> BackendPlayerDataService::UpdateTimedStats(const TimedStats& stats)
{
    return WriteUserData(*_calls, PLAYER_DATA_TIMED_STATS, ToJson(stats));
}

Task<Answer<std::string>> BackendPlayerDataService::GetUserCrossPlatformDisplayName()
{
    return ReadUserData<Api::GetUserPublisherData, std::string>(*_calls, USER_PUBLISHER_DATA_DISPLAY_NAME, TextOrEmpty);
}

Task<Answer<>> BackendPlayerDataService::SetUserCrossPlatformDisplayName(const std::string& newDisplayName)
{
    return _calls->Tell<Api::UpdateUserPublisherData>({.Data = {{USER_PUBLISHER_DATA_DISPLAY_NAME, newDisplayName}}});
}
}
