#include "liveops/backend/backend_user_service.h"

#include "liveops/backend/backend_call.h"
#include "runtime/scheduler.h"

namespace Crovask::LiveOpsPlatformInterface
{
using Json::Reader;
using Json::Value;

class BackendPersistentUserService::Calls final : public BackendService
{
public:
    using BackendService::BackendService;
    using BackendService::FailLocally;
    using BackendService::Start;
    using BackendService::StartVoid;

    template <class OnDone>
    void RunFunction(std::string name, Value argument, OnDone onDone)
    {
        _calls.Run([&] { return ResolveFunction(_client, std::move(name), std::move(argument), std::move(onDone)); })
            .Forget();
    }

    void RunFriendFunction(std::string name, std::string friendId, Success<const FriendChangeResult&> onSuccess,
                           Failure onFailure)
    {
        _calls
            .Run([&] {
                return ResolveFriendFunction(_client, std::move(name), std::move(friendId), std::move(onSuccess),
                                             std::move(onFailure));
            })
            .Forget();
    }

    /// Reads one entry of the player's data; its text, or nothing when there is no such entry.
    void ReadUserData(std::string call, std::string key, Success<const std::optional<std::string>&> onSuccess,
                      Failure onFailure)
    {
        const Value request{{"Keys", Value::array({key})}};
        Start<std::optional<std::string>>(
            std::move(call), request,
            [key](const Value& answer) {
                const Reader reader(answer, "the player's data");
                const Value& data = Json::Require(reader, "Data");
                std::optional<std::string> text;
                if (const Value* entry = Reader(data, "the player's data").Find(key))
                    Reader(*entry, key)("Value", text.emplace());
                return text;
            },
            std::move(onSuccess), std::move(onFailure));
    }

    void WriteUserData(std::string call, const std::string& key, const std::string& text, bool isPublic,
                       Success<> onSuccess, Failure onFailure)
    {
        Value request{{"Data", {{key, text}}}};
        if (isPublic)
            request["Permission"] = "Public";
        StartVoid(std::move(call), request, std::move(onSuccess), std::move(onFailure));
    }

private:
    template <class OnDone>
    static Task<> ResolveFunction(BackendClient& client, std::string name, Value argument, OnDone onDone)
    {
        onDone(co_await Utility::ExecuteVoidCloudScript(client, std::move(name), std::move(argument), true));
    }

    static Task<> ResolveFriendFunction(BackendClient& client, std::string name, std::string friendId,
                                        Success<const FriendChangeResult&> onSuccess, Failure onFailure)
    {
        const FriendChangeResult result =
            co_await Utility::ExecuteFriendCloudScript(client, std::move(name), std::move(friendId));
        Utility::ResolveFriendCloudScript(result, onSuccess, onFailure);
    }
};

namespace
{
/// What a sign-in answers: the player, whether the account is new, and the session.
struct SignedIn
{
    std::string PlayerId;
    bool NewlyCreated = false;
    std::string SessionToken;
    OptionalDateTime Expires;
};

SignedIn ReadSignIn(const Value& answer)
{
    Reader reader(answer, "the sign-in");
    SignedIn result;
    reader("PlayerId", result.PlayerId);
    reader("NewlyCreated", result.NewlyCreated);
    reader("SessionToken", result.SessionToken);
    result.Expires = Json::Time(reader, "Expires");
    if (result.PlayerId.empty() || result.SessionToken.empty())
        throw DataError("the sign-in names no player or session");
    return result;
}

LinkedAccount ReadLinkedAccount(Reader reader)
{
    LinkedAccount account(LinkedAccountPlatform::Custom, {}, {});
    reader("Platform", account.Platform);
    reader("PlatformUserId", account.PlatformUserId);
    reader("Username", account.Username);
    return account;
}

/// The first linked account of the kind, as the profile's device id.
const LinkedAccount* FirstOfKind(const std::vector<LinkedAccount>& accounts, LinkedAccountPlatform platform)
{
    const auto found = std::ranges::find(accounts, platform, &LinkedAccount::Platform);
    return found == accounts.end() ? nullptr : &*found;
}

PlayerProfile ReadProfile(const Value& value)
{
    Reader reader(value, "the profile");
    PlayerProfile profile;
    reader("PlayerId", profile.PlayerId);
    profile.Created = Json::Time(reader, "Created");
    profile.LastLogin = Json::Time(reader, "LastLogin");
    reader("DisplayName", profile.DisplayName);
    reader("AvatarUrl", profile.AvatarUrl);
    if (reader.Find("LinkedAccounts"))
        Json::ForEach(reader, "LinkedAccounts",
                      [&](Reader account) { profile.LinkedAccounts.push_back(ReadLinkedAccount(account)); });

    const LinkedAccount* device = FirstOfKind(profile.LinkedAccounts, LinkedAccountPlatform::AndroidDevice);
    if (!device)
        device = FirstOfKind(profile.LinkedAccounts, LinkedAccountPlatform::UserAccount);
    if (device)
        profile.CustomId = device->PlatformUserId;
    return profile;
}

FriendProfile::FriendStatus StatusOfTag(const std::vector<std::string>& tags)
{
    using enum FriendProfile::FriendStatus;
    static const std::pair<std::string_view, FriendProfile::FriendStatus> statuses[] = {
        {"requestee", Requestee}, {"requester", Requester}, {"confirmed", Confirmed},
        {"declinee", Declinee},   {"decliner", Decliner},
    };
    if (!tags.empty())
        for (const auto& [tag, status] : statuses)
            if (tags.front() == tag)
                return status;
    return Confirmed;
}

/// Online while his heartbeat is at most five minutes old; one from the future counts as now.
bool IsOnline(const Reader& profile)
{
    const Value* statistics = profile.Find("Statistics");
    if (!statistics || !statistics->is_array())
        return false;
    for (const Value& statistic : *statistics)
    {
        Reader entry(statistic, "a statistic");
        std::string name;
        std::int64_t value = 0;
        entry("Name", name);
        if (name != BackendPersistentUserService::TIMESTAMP_STAT)
            continue;
        entry("Value", value);
        const auto beat = std::chrono::system_clock::time_point(std::chrono::seconds(value));
        return std::chrono::system_clock::now() - beat <= std::chrono::minutes(5);
    }
    return false;
}

Value StatisticsRequest(const std::vector<StatUpdate>& stats)
{
    Value list = Value::array();
    for (const StatUpdate& stat : stats)
        list.push_back({{"StatisticName", stat.Name}, {"Value", stat.Value}});
    return {{"Statistics", std::move(list)}};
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
}

BackendPersistentUserService::BackendPersistentUserService(BackendClient& client)
    : _client(client), _calls(std::make_unique<Calls>(client))
{}

BackendPersistentUserService::~BackendPersistentUserService() = default;

void BackendPersistentUserService::Initialize()
{
    _heartbeat.Run([this] { return UpdateLastTimestamp(); }).Forget();
}

bool BackendPersistentUserService::IsLoggedIn() const
{
    return _client.IsSignedIn();
}

void BackendPersistentUserService::LoginAnonymously(const std::string& customId, const std::string& deviceSecret,
                                                    Success<const AnonymousUser&> onSuccess, Failure onFailure)
{
    if (customId.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "CustomID missing");
    if (deviceSecret.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Device secret missing");

    const Value request{{"TitleId", BackendTitleId::GetID()},
                        {"DeviceId", customId},
                        {"DeviceSecret", deviceSecret},
                        {"CreateAccount", true}};
    _calls->Start<SignedIn>("LoginWithDevice", request, ReadSignIn,
                            [this, onSuccess = std::move(onSuccess)](const SignedIn& signedIn) {
                                _client.SetSession(signedIn.SessionToken, signedIn.Expires);
                                onSuccess({signedIn.PlayerId, signedIn.NewlyCreated});
                            },
                            std::move(onFailure));
}

void BackendPersistentUserService::Login(const std::string& email, const std::string& password,
                                         Success<const Token&> onSuccess, Failure onFailure)
{
    if (email.empty() || password.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Credentials Missing");

    const Value request{{"TitleId", BackendTitleId::GetID()}, {"Email", email}, {"Password", password}};
    _calls->Start<SignedIn>("LoginWithEmail", request, ReadSignIn,
                            [this, onSuccess = std::move(onSuccess)](const SignedIn& signedIn) {
                                _client.SetSession(signedIn.SessionToken, signedIn.Expires);
                                onSuccess({signedIn.SessionToken, signedIn.Expires});
                            },
                            std::move(onFailure));
}

void BackendPersistentUserService::Logout()
{
    _client.ForgetSession();
}

void BackendPersistentUserService::Register(const std::string& username, const std::string& email,
                                            const std::string& password, Success<> onSuccess, Failure onFailure)
{
    if (username.empty() || email.empty() || password.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Credentials Missing");
    _calls->StartVoid("AddUsernamePassword", {{"Username", username}, {"Email", email}, {"Password", password}},
                      std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::TrackTitleUsage(const std::string& gameName, Success<> onSuccess,
                                                   Failure onFailure)
{
    _calls->RunFunction(TRACK_TITLE_USAGE_CALL, {{"inputValue", "ANDROID_" + gameName}},
                        [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                            const std::optional<FailureCallback>& fail) {
                            Utility::ResolveCloudScript(fail, onSuccess, onFailure);
                        });
}

void BackendPersistentUserService::LinkExistingAccount(const std::string& customId, const std::string& deviceSecret,
                                                       bool forceLink, Success<> onSuccess, Failure onFailure)
{
    _calls->StartVoid("LinkDevice", {{"DeviceId", customId}, {"DeviceSecret", deviceSecret}, {"ForceLink", forceLink}},
                      std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::UpdateDisplayName(const std::string& displayName, Success<> onSuccess,
                                                     Failure onFailure)
{
    if (displayName.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Display name was null or empty");
    _calls->StartVoid("UpdateDisplayName", {{"DisplayName", displayName}}, std::move(onSuccess),
                      std::move(onFailure));
}

void BackendPersistentUserService::GetProfile(Success<const PlayerProfile&> onSuccess, Failure onFailure)
{
    _calls->Start<PlayerProfile>(
        "GetProfile", Value::object(),
        [](const Value& answer) { return ReadProfile(Json::Require(Reader(answer, "the answer"), "PlayerProfile")); },
        std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::SetProfilePicture(const std::string& imageUrl, Success<> onSuccess,
                                                     Failure onFailure)
{
    _calls->StartVoid("UpdateAvatarUrl", {{"ImageUrl", imageUrl}}, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::SendForgotPasswordEmail(const std::string& email, const std::string& titleId,
                                                           Success<> onSuccess, Failure onFailure)
{
    _calls->StartVoid("SendAccountRecoveryEmail", {{"Email", email}, {"TitleId", titleId}}, std::move(onSuccess),
                      std::move(onFailure));
}

// -- Statistics and stored data -----------------------------------------------------------------------------------------

void BackendPersistentUserService::GetRank(Success<const std::string&> onSuccess, Failure onFailure)
{
    _calls->ReadUserData(
        "GetUserData", SELECTED_RANK_KEY,
        [onSuccess = std::move(onSuccess)](const std::optional<std::string>& text) { onSuccess(text.value_or("")); },
        std::move(onFailure));
}

void BackendPersistentUserService::SetRank(const std::string& rankId, Success<> onSuccess, Failure onFailure)
{
    _calls->WriteUserData("UpdateUserData", SELECTED_RANK_KEY, rankId, true, std::move(onSuccess),
                          std::move(onFailure));
}

void BackendPersistentUserService::GetStats(const std::vector<std::string>& statNames,
                                            Success<const std::map<std::string, std::int32_t>&> onSuccess,
                                            Failure onFailure)
{
    _calls->Start<std::map<std::string, std::int32_t>>(
        "GetPlayerStatistics", {{"StatisticNames", statNames}},
        [](const Value& answer) {
            std::map<std::string, std::int32_t> values;
            Json::ForEach(Reader(answer, "the statistics"), "Statistics", [&](Reader statistic) {
                std::string name;
                std::int32_t value = 0;
                statistic("StatisticName", name);
                statistic("Value", value);
                values[name] = value;
            });
            return values;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::UpdateStats(const std::vector<StatUpdate>& statsToUpdate, Success<> onSuccess,
                                               Failure onFailure)
{
    _calls->StartVoid("UpdatePlayerStatistics", StatisticsRequest(statsToUpdate), std::move(onSuccess),
                      std::move(onFailure));
}

void BackendPersistentUserService::GetCharacterStats(Success<const CharacterStatsCollection&> onSuccess,
                                                     Failure onFailure)
{
    _calls->ReadUserData("GetUserData", CHARACTERS_STATS_KEY,
                         StoredRecord<CharacterStatsCollection>(
                             CharacterStatsFromJson, std::move(onSuccess), onFailure,
                             "No Character Stats Found", "Unable to deserialize character stats",
                             "Unable to deserialize character stats"),
                         onFailure);
}

void BackendPersistentUserService::SetCharacterStats(const CharacterStatsCollection& newStats, Success<> onSuccess,
                                                     Failure onFailure)
{
    _calls->WriteUserData("UpdateUserData", CHARACTERS_STATS_KEY, ToJson(newStats), true, std::move(onSuccess),
                          std::move(onFailure));
}

void BackendPersistentUserService::GetTimedStats(Success<const TimedStats&> onSuccess, Failure onFailure)
{
    _calls->ReadUserData("GetUserData", PLAYER_DATA_TIMED_STATS,
                         StoredRecord<TimedStats>(TimedStatsFromJson, std::move(onSuccess), onFailure,
                                                  "No Timed Stats Found", "Unable to deserialize timed stats",
                                                  "Unable to deserialize timed stats stats"),
                         onFailure);
}

void BackendPersistentUserService::UpdateTimedStats(const TimedStats& stats, Success<> onSuccess, Failure onFailure)
{
    _calls->WriteUserData("UpdateUserData", PLAYER_DATA_TIMED_STATS, ToJson(stats), true, std::move(onSuccess),
                          std::move(onFailure));
}

void BackendPersistentUserService::GetUserCrossPlatformDisplayName(Success<const std::string&> onSuccess,
                                                                   Failure onFailure)
{
    _calls->ReadUserData(
        "GetUserPublisherData", USER_PUBLISHER_DATA_DISPLAY_NAME,
        [onSuccess = std::move(onSuccess)](const std::optional<std::string>& text) { onSuccess(text.value_or("")); },
        std::move(onFailure));
}

void BackendPersistentUserService::SetUserCrossPlatformDisplayName(const std::string& newDisplayName,
                                                                   Success<> onSuccess, Failure onFailure)
{
    _calls->WriteUserData("UpdateUserPublisherData", USER_PUBLISHER_DATA_DISPLAY_NAME, newDisplayName, false,
                          std::move(onSuccess), std::move(onFailure));
}

// -- Friends -------------------------------------------------------------------------------------------------------------

void BackendPersistentUserService::GetFriends(Success<const std::vector<FriendProfile>&> onSuccess,
                                              Failure onFailure)
{
    _calls->Start<std::vector<FriendProfile>>(
        "GetFriendsList", Value::object(),
        [](const Value& answer) {
            std::vector<FriendProfile> friends;
            Json::ForEach(Reader(answer, "the friends"), "Friends", [&](Reader entry) {
                const Value* profileValue = entry.Find("Profile");
                if (!profileValue)
                    return;
                const Reader profile(*profileValue, "a friend's profile");
                std::vector<std::string> tags;
                entry("Tags", tags);
                FriendProfile& added = friends.emplace_back();
                entry("FriendPlayerId", added.PlayerId);
                added.Created = Json::Time(profile, "Created");
                added.LastLogin = Json::Time(profile, "LastLogin");
                Reader(*profileValue, "a friend's profile")("DisplayName", added.DisplayName);
                Reader(*profileValue, "a friend's profile")("AvatarUrl", added.AvatarUrl);
                added.Online = IsOnline(profile);
                added.Status = StatusOfTag(tags);
            });
            return friends;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::SendFriendRequest(const std::string& friendId, Success<> onSuccess,
                                                     Failure onFailure)
{
    _calls->RunFunction(ADD_FRIEND_REQUEST_CALL, {{"friendId", friendId}},
                        [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                            const std::optional<FailureCallback>& fail) {
                            Utility::ResolveCloudScript(fail, onSuccess, onFailure);
                        });
}

void BackendPersistentUserService::AcceptFriendRequest(const std::string& friendId,
                                                       Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    _calls->RunFriendFunction(ACCEPT_FRIEND_REQUEST_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::DeclineFriendRequest(const std::string& friendId,
                                                        Success<const FriendChangeResult&> onSuccess,
                                                        Failure onFailure)
{
    _calls->RunFriendFunction(DECLINE_FRIEND_REQUEST_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::RemoveFriend(const std::string& friendId,
                                                Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    _calls->RunFriendFunction(DELETE_FRIEND_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::SearchPlayers(const std::string& searchParam,
                                                 Success<const SearchedUser&> onSuccess, Failure onFailure)
{
    if (searchParam.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "No search param supplied");

    // Two calls: the account by its name, then its profile.
    _calls->Start<std::string>(
        "GetAccountInfo", {{"TitleDisplayName", searchParam}},
        [](const Value& answer) {
            const Value* info = Reader(answer, "the account").Find("AccountInfo");
            if (!info)
                throw Refusal{{404, "No user found"}};
            std::string playerId;
            Reader(*info, "the account")("PlayerId", playerId);
            if (playerId.empty())
                throw Refusal{{404, "No user found"}};
            return playerId;
        },
        [calls = _calls.get(), onSuccess = std::move(onSuccess), onFailure](const std::string& playerId) mutable {
            calls->Start<SearchedUser>(
                "GetPlayerProfile", {{"PlayerId", playerId}},
                [playerId](const Value& answer) {
                    const PlayerProfile profile =
                        ReadProfile(Json::Require(Reader(answer, "the answer"), "PlayerProfile"));
                    return SearchedUser{playerId, profile.DisplayName, profile.AvatarUrl};
                },
                onSuccess, onFailure);
        },
        onFailure);
}

// -- Heartbeat -----------------------------------------------------------------------------------------------------------

Task<> BackendPersistentUserService::UpdateLastTimestamp()
{
    int failures = 0;
    while (true)
    {
        co_await Delay(std::chrono::duration<double, std::ratio<60>>(TIMESTAMP_UPDATE_TIME_MINUTES));
        if (!IsLoggedIn())
            continue;

        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        ++_heartbeatsSent;
        const BackendAnswer answer = co_await _client.Call(
            "UpdatePlayerStatistics",
            StatisticsRequest({{TIMESTAMP_STAT, static_cast<std::int32_t>(now.count())}}).dump());
        // Without a connection the game is offline, which the client has said once, and offline nothing counts.
        if (!answer.Error || answer.Error->Code == BackendClient::NoConnection)
            continue;

        Log::Error("Failed to update last online time, retrying in {} minutes.", TIMESTAMP_UPDATE_TIME_MINUTES);
        // Successes do not make up for failures: the third of a run ends the heartbeat until the next start.
        if (++failures > 2)
            co_return;
    }
}
}
