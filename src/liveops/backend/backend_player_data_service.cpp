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
            throw Refusal{{404, messages.Missing}};
        std::optional<Record> record;
        try
        {
            record = readText(*text);
        }
        catch (const DataError&)
        {
            throw Refusal{{400, messages.Malformed}};
        }
        if (!record)
            throw Refusal{{400, messages.Empty}};
        return *record;
    };
}

/// An entry that is missing is empty text.
std::string TextOrEmpty(const std::optional<std::string>& text)
{
    return text.value_or("");
}

/// Reads one entry of the player's own data and answers with what `finish` makes of its text, which is nothing when
/// there is no such entry.
template <class Result, class Finish>
Reply<Result> ReadUserData(ServiceCalls& calls, std::string_view call, std::string key, Finish finish)
{
    const auto read = [key, finish](const Backend::GetUserDataAnswer& answer) {
        return finish(EntryOf(answer.Data, key));
    };
    if (call == Call::GetUserPublisherData)
        return calls.Ask<Backend::GetUserDataAnswer, Result>(call, Backend::GetUserPublisherDataRequest{.Keys = {key}},
                                                             read);
    return calls.Ask<Backend::GetUserDataAnswer, Result>(call, Backend::GetUserDataRequest{.Keys = {key}}, read);
}

Reply<> WriteUserData(ServiceCalls& calls, const std::string& key, const std::string& text)
{
    return calls.Tell(Call::UpdateUserData,
                      Backend::UpdateUserDataRequest{.Data = {{key, text}}, .Permission = "Public"});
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

Reply<std::string> BackendPlayerDataService::GetRank()
{
    return ReadUserData<std::string>(*_calls, Call::GetUserData, SELECTED_RANK_KEY, TextOrEmpty);
}

Reply<> BackendPlayerDataService::SetRank(const std::string& rankId)
{
    return WriteUserData(*_calls, SELECTED_RANK_KEY, rankId);
}

Reply<std::map<std::string, std::int32_t>> BackendPlayerDataService::GetStats(const std::vector<std::string>& statNames)
{
    return _calls->Ask<Backend::GetStatisticsAnswer, std::map<std::string, std::int32_t>>(
        Call::GetStatistics, Backend::GetStatisticsRequest{.StatisticNames = statNames},
        [](const Backend::GetStatisticsAnswer& answer) {
            std::map<std::string, std::int32_t> values;
            for (const Backend::StatisticValue& statistic : answer.Statistics)
                values[statistic.StatisticName] = statistic.Value;
            return values;
        });
}

Reply<> BackendPlayerDataService::UpdateStats(const std::vector<StatUpdate>& statsToUpdate)
{
    return _calls->Tell(Call::UpdateStatistics, StatisticsRequest(statsToUpdate));
}

Reply<CharacterStatsCollection> BackendPlayerDataService::GetCharacterStats()
{
    return ReadUserData<CharacterStatsCollection>(
        *_calls, Call::GetUserData, CHARACTERS_STATS_KEY,
        StoredRecord(CharacterStatsFromJson, {"No Character Stats Found", "Unable to deserialize character stats",
                                              "Unable to deserialize character stats"}));
}

Reply<> BackendPlayerDataService::SetCharacterStats(const CharacterStatsCollection& newStats)
{
    return WriteUserData(*_calls, CHARACTERS_STATS_KEY, ToJson(newStats));
}

Reply<TimedStats> BackendPlayerDataService::GetTimedStats()
{
    return ReadUserData<TimedStats>(
        *_calls, Call::GetUserData, PLAYER_DATA_TIMED_STATS,
        StoredRecord(TimedStatsFromJson, {"No Timed Stats Found", "Unable to deserialize timed stats",
                                          "Unable to deserialize timed stats stats"}));
}

Reply<> BackendPlayerDataService::UpdateTimedStats(const TimedStats& stats)
{
    return WriteUserData(*_calls, PLAYER_DATA_TIMED_STATS, ToJson(stats));
}

Reply<std::string> BackendPlayerDataService::GetUserCrossPlatformDisplayName()
{
    return ReadUserData<std::string>(*_calls, Call::GetUserPublisherData, USER_PUBLISHER_DATA_DISPLAY_NAME,
                                     TextOrEmpty);
}

Reply<> BackendPlayerDataService::SetUserCrossPlatformDisplayName(const std::string& newDisplayName)
{
    return _calls->Tell(
        Call::UpdateUserPublisherData,
        Backend::UpdateUserPublisherDataRequest{.Data = {{USER_PUBLISHER_DATA_DISPLAY_NAME, newDisplayName}}});
}
}
