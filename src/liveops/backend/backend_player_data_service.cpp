#include "liveops/backend/backend_player_data_service.h"

#include "liveops/backend/service_calls.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace Backend = Protocol::Backend;
namespace Call = Protocol::Backend::Calls;

namespace
{
Backend::UpdateStatisticsRequest StatisticsRequest(const std::vector<StatUpdate>& stats)
{
    Backend::UpdateStatisticsRequest request;
    for (const StatUpdate& stat : stats)
        request.Statistics.push_back({stat.Name, stat.Value});
    return request;
}

/// The text of the one entry asked for; nothing when there is none.
std::optional<std::string> EntryOf(const Backend::DataMap& data, std::string_view key)
{
    const auto found = std::ranges::find(data, key, &std::pair<std::string, Backend::DataRecord>::first);
    return found == data.end() ? std::nullopt : std::optional(found->second.Value);
}

/// A stored record's text read as the record: 404 when there is none, 400 when it cannot be read.
template <class Record, class ReadText>
Success<const std::optional<std::string>&> StoredRecord(ReadText readText, Success<const Record&> onSuccess,
                                                        Failure onFailure, std::string missing, std::string malformed,
                                                        std::string empty)
{
    return [=](const std::optional<std::string>& text) {
        if (!text)
            return onFailure({404, missing});
        std::optional<Record> record;
        try
        {
            record = readText(*text);
        }
        catch (const DataError&)
        {
            return onFailure({400, malformed});
        }
        if (!record)
            return onFailure({400, empty});
        onSuccess(*record);
    };
}

/// Reads one entry of the player's own data; its text, or nothing when there is no such entry.
void ReadUserData(ServiceCalls& calls, std::string_view call, std::string key,
                  Success<const std::optional<std::string>&> onSuccess, Failure onFailure)
{
    const auto read = [key](const auto& answer) { return EntryOf(answer.Data, key); };
    if (call == Call::GetUserPublisherData)
        calls.Start<Backend::GetUserDataAnswer, std::optional<std::string>>(
            call, Backend::GetUserPublisherDataRequest{.Keys = {key}}, read, std::move(onSuccess),
            std::move(onFailure));
    else
        calls.Start<Backend::GetUserDataAnswer, std::optional<std::string>>(
            call, Backend::GetUserDataRequest{.Keys = {key}}, read, std::move(onSuccess), std::move(onFailure));
}

void WriteUserData(ServiceCalls& calls, const std::string& key, const std::string& text, Success<> onSuccess,
                   Failure onFailure)
{
    calls.StartVoid(Call::UpdateUserData, Backend::UpdateUserDataRequest{.Data = {{key, text}}, .Permission = "Public"},
                    std::move(onSuccess), std::move(onFailure));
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

void BackendPlayerDataService::GetRank(Success<const std::string&> onSuccess, Failure onFailure)
{
    ReadUserData(
        *_calls, Call::GetUserData, SELECTED_RANK_KEY,
        [onSuccess = std::move(onSuccess)](const std::optional<std::string>& text) { onSuccess(text.value_or("")); },
        std::move(onFailure));
}

void BackendPlayerDataService::SetRank(const std::string& rankId, Success<> onSuccess, Failure onFailure)
{
    WriteUserData(*_calls, SELECTED_RANK_KEY, rankId, std::move(onSuccess), std::move(onFailure));
}

void BackendPlayerDataService::GetStats(const std::vector<std::string>& statNames,
                                        Success<const std::map<std::string, std::int32_t>&> onSuccess,
                                        Failure onFailure)
{
    _calls->Start<Backend::GetStatisticsAnswer, std::map<std::string, std::int32_t>>(
        Call::GetStatistics, Backend::GetStatisticsRequest{.StatisticNames = statNames},
        [](const Backend::GetStatisticsAnswer& answer) {
            std::map<std::string, std::int32_t> values;
            for (const Backend::StatisticValue& statistic : answer.Statistics)
                values[statistic.StatisticName] = statistic.Value;
            return values;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendPlayerDataService::UpdateStats(const std::vector<StatUpdate>& statsToUpdate, Success<> onSuccess,
                                           Failure onFailure)
{
    _calls->StartVoid(Call::UpdateStatistics, StatisticsRequest(statsToUpdate), std::move(onSuccess),
                      std::move(onFailure));
}

void BackendPlayerDataService::GetCharacterStats(Success<const CharacterStatsCollection&> onSuccess, Failure onFailure)
{
    ReadUserData(*_calls, Call::GetUserData, CHARACTERS_STATS_KEY,
                 StoredRecord<CharacterStatsCollection>(
                     CharacterStatsFromJson, std::move(onSuccess), onFailure, "No Character Stats Found",
                     "Unable to deserialize character stats", "Unable to deserialize character stats"),
                 onFailure);
}

void BackendPlayerDataService::SetCharacterStats(const CharacterStatsCollection& newStats, Success<> onSuccess,
                                                 Failure onFailure)
{
    WriteUserData(*_calls, CHARACTERS_STATS_KEY, ToJson(newStats), std::move(onSuccess), std::move(onFailure));
}

void BackendPlayerDataService::GetTimedStats(Success<const TimedStats&> onSuccess, Failure onFailure)
{
    ReadUserData(*_calls, Call::GetUserData, PLAYER_DATA_TIMED_STATS,
                 StoredRecord<TimedStats>(TimedStatsFromJson, std::move(onSuccess), onFailure, "No Timed Stats Found",
                                          "Unable to deserialize timed stats",
                                          "Unable to deserialize timed stats stats"),
                 onFailure);
}

void BackendPlayerDataService::UpdateTimedStats(const TimedStats& stats, Success<> onSuccess, Failure onFailure)
{
    WriteUserData(*_calls, PLAYER_DATA_TIMED_STATS, ToJson(stats), std::move(onSuccess), std::move(onFailure));
}

void BackendPlayerDataService::GetUserCrossPlatformDisplayName(Success<const std::string&> onSuccess, Failure onFailure)
{
    ReadUserData(
        *_calls, Call::GetUserPublisherData, USER_PUBLISHER_DATA_DISPLAY_NAME,
        [onSuccess = std::move(onSuccess)](const std::optional<std::string>& text) { onSuccess(text.value_or("")); },
        std::move(onFailure));
}

void BackendPlayerDataService::SetUserCrossPlatformDisplayName(const std::string& newDisplayName, Success<> onSuccess,
                                                               Failure onFailure)
{
    _calls->StartVoid(
        Call::UpdateUserPublisherData,
        Backend::UpdateUserPublisherDataRequest{.Data = {{USER_PUBLISHER_DATA_DISPLAY_NAME, newDisplayName}}},
        std::move(onSuccess), std::move(onFailure));
}
}
