/*
 * Carries out the platform's user calls with callbacks: a public method builds a request and hands
 * it to the nested Calls object, which sends it through the client, and the outcome reaches
 * onSuccess or onFailure. On the way, the helpers in the unnamed namespace turn wire answers into
 * the game's records and stored text into stats. Signing in puts a session into the client, which
 * later calls carry and IsLoggedIn asks about, and Logout drops it. Initialize starts the
 * heartbeat, a loop that uses the client directly and does nothing in the rounds when nobody is
 * signed in.
 */
#include "liveops/backend/backend_user_service.h"

#include "liveops/backend/backend_call.h"
#include "protocol/backend/backend_codes.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace Backend = Protocol::Backend;
namespace Call = Protocol::Backend::Calls;

namespace
{
// A missing time stays missing and does not become the epoch, so a caller can tell "not given"
// from 0.
OptionalDateTime FromMilliseconds(std::optional<std::int64_t> milliseconds)
{
    if (!milliseconds)
        return std::nullopt;
    return DateTime(std::chrono::milliseconds(*milliseconds));
}

/// The first linked account of the kind, as the profile's device id.
const LinkedAccount* FirstOfKind(const std::vector<LinkedAccount>& accounts, LinkedAccountPlatform platform)
{
    // The pointer leads into the caller's list and holds only as long as that list is neither
    // changed nor destroyed.
    const auto found = std::ranges::find(accounts, platform, &LinkedAccount::Platform);
    return found == accounts.end() ? nullptr : &*found;
}

// Copies the plain fields, then the linked accounts, and from those picks the CustomId. The order
// matters, since the pick searches the list that the loop has filled.
PlayerProfile ReadProfile(const Backend::PlayerProfile& read)
{
    PlayerProfile profile{.PlayerId = read.PlayerId,
                          .Created = FromMilliseconds(read.Created),
                          .LastLogin = FromMilliseconds(read.LastLogin),
                          .DisplayName = read.DisplayName,
                          .AvatarUrl = read.AvatarUrl};
    // The wire gives the platform as a number: 0 becomes Custom, and any other number is cast as
    // it stands, so the values of LinkedAccountPlatform have to agree with the protocol's.
    for (const Backend::LinkedAccount& account : read.LinkedAccounts)
        profile.LinkedAccounts.emplace_back(account.Platform == 0
                                                ? LinkedAccountPlatform::Custom
                                                : static_cast<LinkedAccountPlatform>(account.Platform),
                                            account.PlatformUserId, account.Username);

    // An Android device wins over a user account wherever the two stand in the list: with a
    // UserAccount "u1" before an AndroidDevice "d1", the CustomId is "d1". The user account counts
    // when there is no such device.
    const LinkedAccount* device = FirstOfKind(profile.LinkedAccounts, LinkedAccountPlatform::AndroidDevice);
    if (!device)
        device = FirstOfKind(profile.LinkedAccounts, LinkedAccountPlatform::UserAccount);
    // With neither kind linked, the CustomId keeps its default value.
    if (device)
        profile.CustomId = device->PlatformUserId;
    return profile;
}

// For tags of {FRIEND_STATUS_DECLINER, FRIEND_STATUS_CONFIRMED} the answer is Decliner, because
// the loop compares just the front one.
FriendProfile::FriendStatus StatusOfTags(const std::vector<std::string>& tags)
{
    using enum FriendProfile::FriendStatus;
    using Service = BackendPersistentUserService;
    // Pairs the server's tag texts with the game's states; a tag that is not listed here shows up
    // as Confirmed.
    static const std::pair<std::string_view, FriendProfile::FriendStatus> statuses[] = {
        {Service::FRIEND_STATUS_REQUESTEE, Requestee}, {Service::FRIEND_STATUS_REQUESTER, Requester},
        {Service::FRIEND_STATUS_CONFIRMED, Confirmed}, {Service::FRIEND_STATUS_DECLINEE, Declinee},
        {Service::FRIEND_STATUS_DECLINER, Decliner},
    };
    // Only the first tag counts; without one that is known, the two are friends.
    if (!tags.empty())
        for (const auto& [tag, status] : statuses)
            if (tags.front() == tag)
                return status;
    // Reached for an empty list as well as for an unknown first tag.
    return Confirmed;
}

/// Online while his heartbeat is at most five minutes old; one from the future counts as now.
bool IsOnline(const Backend::PlayerProfile& profile)
{
    // The statistic is the one that UpdateLastTimestamp writes, so both must use the same name and
    // the same unit.
    const auto beat =
        std::ranges::find(profile.Statistics, std::string_view(BackendPersistentUserService::TIMESTAMP_STAT),
                          &Backend::StatisticValue::StatisticName);
    // A player who has no heartbeat on record counts as offline.
    if (beat == profile.Statistics.end())
        return false;
    // The value is whole seconds since the epoch. For a beat at 1000 the player is online up to
    // and including 1300, and at 1301 he is offline.
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(beat->Value));
    return std::chrono::system_clock::now() - when <= std::chrono::minutes(5);
}

/// A sign-in that names no player or gives no session is no sign-in.
Backend::LoginAnswer CheckSignIn(const Backend::LoginAnswer& answer)
{
    // CheckSignIn runs before the success callback, so by throwing here it keeps an incomplete
    // answer from ever being stored as a session.
    if (answer.PlayerId.empty() || answer.SessionTicket.empty())
        throw DataError("the sign-in names no player or session");
    return answer;
}

// Keeps the order of the updates and does not merge them: a name that is given twice is sent
// twice.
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
    // The data is a list of pairs, searched from the front, so the first entry with the key is the
    // one that counts.
    const auto found = std::ranges::find(data, key, &std::pair<std::string, Backend::DataRecord>::first);
    return found == data.end() ? std::nullopt : std::optional(found->second.Value);
}

/// A stored record's text read as the record: 404 when there is none, 400 when it cannot be read.
template <class Record, class ReadText>
Success<const std::optional<std::string>&> StoredRecord(ReadText readText, Success<const Record&> onSuccess,
                                                        Failure onFailure, std::string missing, std::string malformed,
                                                        std::string empty)
{
    // Captures by copy, because the returned function runs when the answer comes, after
    // StoredRecord and its caller have returned.
    return [=](const std::optional<std::string>& text) {
        // No entry at all is 404, which a caller can tell from the 400 of an entry that is there
        // but cannot be read.
        if (!text)
            return onFailure({404, missing});
        std::optional<Record> record;
        // Only the reading is inside the try. onSuccess is called after it, so a DataError thrown
        // by the caller's own callback is not reported as a malformed record.
        try
        {
            record = readText(*text);
        }
        catch (const DataError&)
        {
            return onFailure({400, malformed});
        }
        // The text was read without an error but holds no record, as JSON's null does.
        if (!record)
            return onFailure({400, empty});
        onSuccess(*record);
    };
}
}

// Adds to BackendService the kinds of call that this service needs more than once. The using lines
// make the base's members callable from the outer class; `_client` and `_calls` inside this class
// are the base's, not the outer class's members of the same names.
class BackendPersistentUserService::Calls final : public BackendService
{
public:
    using BackendService::BackendService;
    using BackendService::FailLocally;
    using BackendService::Start;
    using BackendService::StartVoid;

    /// A server function whose value is of no interest.
    void RunFunction(std::string name, Backend::FunctionArgument argument, Success<> onSuccess, Failure onFailure)
    {
        _calls
            .Run([&] {
                // The lambda refers to this method's parameters, so Run has to call it before
                // RunFunction returns. It moves them into the parameters of ResolveFunction, whose
                // coroutine frame then holds them until the server has answered.
                return ResolveFunction(_client, std::move(name), std::move(argument), std::move(onSuccess),
                                       std::move(onFailure));
            })
            .Forget();
    }

    // Differs from RunFunction in that the success callback gets a FriendChangeResult, not just
    // the news that it worked.
    void RunFriendFunction(std::string name, std::string friendId, Success<const FriendChangeResult&> onSuccess,
                           Failure onFailure)
    {
        _calls
            .Run([&] {
                // The same hand-over as in RunFunction: the values have to be in the coroutine's
                // frame before this method returns.
                return ResolveFriendFunction(_client, std::move(name), std::move(friendId), std::move(onSuccess),
                                             std::move(onFailure));
            })
            .Forget();
    }

    /// Reads one entry of the player's own data; its text, or nothing when there is no such entry.
    void ReadUserData(std::string_view call, std::string key, Success<const std::optional<std::string>&> onSuccess,
                      Failure onFailure)
    {
        // Holds its own copy of the key, since it runs on the answer, when the parameter is gone.
        const auto read = [key](const auto& answer) { return EntryOf(answer.Data, key); };
        // Both calls answer with a GetUserDataAnswer, so one reader serves them and just the
        // request type differs. Any other name passed as `call` would be sent with a
        // GetUserDataRequest.
        if (call == Call::GetUserPublisherData)
            Start<Backend::GetUserDataAnswer, std::optional<std::string>>(
                call, Backend::GetUserPublisherDataRequest{.Keys = {key}}, read, std::move(onSuccess),
                std::move(onFailure));
        else
            Start<Backend::GetUserDataAnswer, std::optional<std::string>>(
                call, Backend::GetUserDataRequest{.Keys = {key}}, read, std::move(onSuccess), std::move(onFailure));
    }

    // Sends the one entry as finished text; a caller with a record has to turn it into JSON first.
    void WriteUserData(const std::string& key, const std::string& text, Success<> onSuccess, Failure onFailure)
    {
        StartVoid(Call::UpdateUserData, Backend::UpdateUserDataRequest{.Data = {{key, text}}, .Permission = "Public"},
                  std::move(onSuccess), std::move(onFailure));
    }

private:
    // Static, so the coroutine leans on nothing of the Calls object. It takes the client by
    // reference, which therefore has to outlive the call, and the rest by value.
    static Task<> ResolveFunction(BackendClient& client, std::string name, Backend::FunctionArgument argument,
                                  Success<> onSuccess, Failure onFailure)
    {
        // Holds the failure, or nothing when the function ran; ResolveCloudScript chooses the
        // callback from that.
        const std::optional<FailureCallback> fail =
            co_await Utility::ExecuteVoidCloudScript(client, std::move(name), std::move(argument), true);
        Utility::ResolveCloudScript(fail, onSuccess, onFailure);
    }

    static Task<> ResolveFriendFunction(BackendClient& client, std::string name, std::string friendId,
                                        Success<const FriendChangeResult&> onSuccess, Failure onFailure)
    {
        // Here success and failure arrive in the one result, which ResolveFriendCloudScript takes
        // apart to choose the callback.
        const FriendChangeResult result =
            co_await Utility::ExecuteFriendCloudScript(client, std::move(name), std::move(friendId));
        Utility::ResolveFriendCloudScript(result, onSuccess, onFailure);
    }
};

// Calls gets the same client that this class keeps, so a session set at sign-in is the one its
// requests carry.
BackendPersistentUserService::BackendPersistentUserService(BackendClient& client)
    : _client(client), _calls(std::make_unique<Calls>(client))
{}

// Written here because Calls is complete only in this file, and destroying the unique_ptr needs
// the complete type.
BackendPersistentUserService::~BackendPersistentUserService() = default;

// May come before any sign-in, since the loop itself checks in each round whether a player is
// signed in.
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
    // Both checks come before the request, so an empty id or secret reaches the caller as a 400
    // without a LoginWithDevice call.
    if (customId.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "CustomID missing");
    if (deviceSecret.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Device secret missing");

    // CreateAccount is set, so a device that the server does not know yet can still sign in;
    // NewlyCreated in the answer tells the caller which case it was.
    _calls->Start<Backend::LoginAnswer, Backend::LoginAnswer>(
        Call::LoginWithDevice,
        Backend::LoginWithDeviceRequest{.DeviceId = customId, .DeviceSecret = deviceSecret, .CreateAccount = true},
        CheckSignIn,
        [this, onSuccess = std::move(onSuccess)](const Backend::LoginAnswer& answer) {
            // The session is stored before the callback runs, so that calls made from inside
            // onSuccess already carry it.
            _client.SetSession(answer.SessionTicket, FromMilliseconds(answer.Expiration));
            onSuccess({answer.PlayerId, answer.NewlyCreated});
        },
        std::move(onFailure));
}

void BackendPersistentUserService::Login(const std::string& email, const std::string& password,
                                         Success<const Token&> onSuccess, Failure onFailure)
{
    // One message covers both fields, so the caller does not learn which of them was empty.
    if (email.empty() || password.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Credentials Missing");

    // Unlike LoginAnonymously it does not ask for a new account. CheckSignIn turns down an answer
    // without a player or session before anything is stored.
    _calls->Start<Backend::LoginAnswer, Backend::LoginAnswer>(
        Call::LoginWithEmail, Backend::LoginWithEmailRequest{.Email = email, .Password = password}, CheckSignIn,
        [this, onSuccess = std::move(onSuccess)](const Backend::LoginAnswer& answer) {
            // As in LoginAnonymously, the session has to be in place before onSuccess is called.
            _client.SetSession(answer.SessionTicket, FromMilliseconds(answer.Expiration));
            // The token handed out has the same ticket and expiry as the session just stored; a
            // missing expiry stays missing in both.
            onSuccess({answer.SessionTicket, FromMilliseconds(answer.Expiration)});
        },
        std::move(onFailure));
}

void BackendPersistentUserService::Logout()
{
    // The server revokes the session, so that a copy of its token opens nothing more. The call carries the token
    // from the moment it starts, and the game forgets it at once, whatever the server answers and whenever.
    if (_client.IsSignedIn())
        _calls->StartVoid(
            Call::Logout, Backend::Empty{}, [] {},
            [](const FailureCallback& fail) {
                // A failure that the log has already heard of is not written there a second time.
                if (!fail.Reported)
                    Log::Warning("LIVEOPS: The server did not end the session, which ends when it expires: {} ({})",
                                 fail.message, fail.code);
            });
    // Runs even when no call was sent, so a session that has expired, for which IsSignedIn is
    // false, is dropped as well.
    _client.ForgetSession();
}

void BackendPersistentUserService::Register(const std::string& username, const std::string& email,
                                            const std::string& password, Success<> onSuccess, Failure onFailure)
{
    // Any one empty field is enough for the 400.
    if (username.empty() || email.empty() || password.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Credentials Missing");
    // Success brings no session: unlike the two login methods, this one leaves what the client
    // holds as it was.
    _calls->StartVoid(Call::AddUsernamePassword,
                      Backend::AddUsernamePasswordRequest{.Username = username, .Email = email, .Password = password},
                      std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::TrackTitleUsage(const std::string& gameName, Success<> onSuccess, Failure onFailure)
{
    // The platform stands in front of the name: for "Chess" the function gets "ANDROID_Chess".
    _calls->RunFunction(TRACK_TITLE_USAGE_CALL, {.inputValue = "ANDROID_" + gameName}, std::move(onSuccess),
                        std::move(onFailure));
}

void BackendPersistentUserService::LinkExistingAccount(const std::string& customId, const std::string& deviceSecret,
                                                       bool forceLink, Success<> onSuccess, Failure onFailure)
{
    // The id, the secret and the choice to force the link go out as given; whether they are
    // acceptable is left to the server, and the client's session does not change.
    _calls->StartVoid(
        Call::LinkDevice,
        Backend::LinkDeviceRequest{.DeviceId = customId, .DeviceSecret = deviceSecret, .ForceLink = forceLink},
        std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::UpdateDisplayName(const std::string& displayName, Success<> onSuccess,
                                                     Failure onFailure)
{
    // Whitespace alone is not empty and goes on to the server.
    if (displayName.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "Display name was null or empty");
    _calls->StartVoid(Call::UpdateDisplayName, Backend::UpdateDisplayNameRequest{.DisplayName = displayName},
                      std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::GetProfile(Success<const PlayerProfile&> onSuccess, Failure onFailure)
{
    // ReadProfile works on the answer before onSuccess is called, so the caller gets the game's
    // PlayerProfile with its CustomId already chosen.
    _calls->Start<Backend::GetPlayerProfileAnswer, PlayerProfile>(
        Call::GetPlayerProfile, Backend::GetPlayerProfileRequest{},
        [](const Backend::GetPlayerProfileAnswer& answer) { return ReadProfile(answer.Profile); }, std::move(onSuccess),
        std::move(onFailure));
}

void BackendPersistentUserService::SetProfilePicture(const std::string& imageUrl, Success<> onSuccess,
                                                     Failure onFailure)
{
    // The address is passed on unchecked, so an empty one is sent as well, unlike an empty display
    // name.
    _calls->StartVoid(Call::UpdateAvatarUrl, Backend::UpdateAvatarUrlRequest{.ImageUrl = imageUrl},
                      std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::SendForgotPasswordEmail(const std::string& email, const std::string& titleId,
                                                           Success<> onSuccess, Failure onFailure)
{
    // The title id is the caller's argument here and is not taken from BackendTitleId.
    _calls->StartVoid(Call::SendAccountRecoveryEmail,
                      Backend::SendAccountRecoveryEmailRequest{.Email = email, .TitleId = titleId},
                      std::move(onSuccess), std::move(onFailure));
}

// -- Statistics and stored data
// -----------------------------------------------------------------------------------------

void BackendPersistentUserService::GetRank(Success<const std::string&> onSuccess, Failure onFailure)
{
    // A player without a stored rank gets success with empty text, not the 404 that the stats
    // records give, so callers have to treat "" as no choice yet.
    _calls->ReadUserData(
        Call::GetUserData, SELECTED_RANK_KEY,
        [onSuccess = std::move(onSuccess)](const std::optional<std::string>& text) { onSuccess(text.value_or("")); },
        std::move(onFailure));
}

void BackendPersistentUserService::SetRank(const std::string& rankId, Success<> onSuccess, Failure onFailure)
{
    // The rank is stored as bare text, not JSON, which is how GetRank reads it back.
    _calls->WriteUserData(SELECTED_RANK_KEY, rankId, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::GetStats(const std::vector<std::string>& statNames,
                                            Success<const std::map<std::string, std::int32_t>&> onSuccess,
                                            Failure onFailure)
{
    _calls->Start<Backend::GetStatisticsAnswer, std::map<std::string, std::int32_t>>(
        Call::GetStatistics, Backend::GetStatisticsRequest{.StatisticNames = statNames},
        [](const Backend::GetStatisticsAnswer& answer) {
            // A statistic that the server does not return is absent from the map, not 0. Should a
            // name come twice, the later value stands.
            std::map<std::string, std::int32_t> values;
            for (const Backend::StatisticValue& statistic : answer.Statistics)
                values[statistic.StatisticName] = statistic.Value;
            return values;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::UpdateStats(const std::vector<StatUpdate>& statsToUpdate, Success<> onSuccess,
                                               Failure onFailure)
{
    // StatisticsRequest copies the updates before this method returns, so the caller's list is not
    // needed afterwards.
    _calls->StartVoid(Call::UpdateStatistics, StatisticsRequest(statsToUpdate), std::move(onSuccess),
                      std::move(onFailure));
}

void BackendPersistentUserService::GetCharacterStats(Success<const CharacterStatsCollection&> onSuccess,
                                                     Failure onFailure)
{
    // onFailure is copied both times, not moved, because it has two uses: StoredRecord reports a
    // missing or unreadable record through it, and ReadUserData a failed call. The order in which
    // arguments are evaluated is not fixed, so moving it into one could leave the other empty.
    _calls->ReadUserData(Call::GetUserData, CHARACTERS_STATS_KEY,
                         StoredRecord<CharacterStatsCollection>(
                             CharacterStatsFromJson, std::move(onSuccess), onFailure, "No Character Stats Found",
                             "Unable to deserialize character stats", "Unable to deserialize character stats"),
                         onFailure);
}

void BackendPersistentUserService::SetCharacterStats(const CharacterStatsCollection& newStats, Success<> onSuccess,
                                                     Failure onFailure)
{
    // The whole collection is written as one text, so a caller who wants to change one character
    // has to pass the others along too.
    _calls->WriteUserData(CHARACTERS_STATS_KEY, ToJson(newStats), std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::GetTimedStats(Success<const TimedStats&> onSuccess, Failure onFailure)
{
    // Again two copies of onFailure, one for the record and one for the call. The texts for a
    // malformed and an empty record differ by a word, which tells the two cases of 400 apart.
    _calls->ReadUserData(Call::GetUserData, PLAYER_DATA_TIMED_STATS,
                         StoredRecord<TimedStats>(TimedStatsFromJson, std::move(onSuccess), onFailure,
                                                  "No Timed Stats Found", "Unable to deserialize timed stats",
                                                  "Unable to deserialize timed stats stats"),
                         onFailure);
}

void BackendPersistentUserService::UpdateTimedStats(const TimedStats& stats, Success<> onSuccess, Failure onFailure)
{
    // ToJson has to write what TimedStatsFromJson reads, or the next GetTimedStats ends in a 400.
    _calls->WriteUserData(PLAYER_DATA_TIMED_STATS, ToJson(stats), std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::GetUserCrossPlatformDisplayName(Success<const std::string&> onSuccess,
                                                                   Failure onFailure)
{
    // Reads the publisher's data through a call of its own, so a name stored with UpdateUserData
    // would not be found here. No name yet is success with empty text.
    _calls->ReadUserData(
        Call::GetUserPublisherData, USER_PUBLISHER_DATA_DISPLAY_NAME,
        [onSuccess = std::move(onSuccess)](const std::optional<std::string>& text) { onSuccess(text.value_or("")); },
        std::move(onFailure));
}

void BackendPersistentUserService::SetUserCrossPlatformDisplayName(const std::string& newDisplayName,
                                                                   Success<> onSuccess, Failure onFailure)
{
    // Goes past WriteUserData, which writes to the player's data for this game and not to the
    // publisher's. An empty name is accepted here, while UpdateDisplayName refuses one.
    _calls->StartVoid(
        Call::UpdateUserPublisherData,
        Backend::UpdateUserPublisherDataRequest{.Data = {{USER_PUBLISHER_DATA_DISPLAY_NAME, newDisplayName}}},
        std::move(onSuccess), std::move(onFailure));
}

// -- Friends
// -------------------------------------------------------------------------------------------------------------

void BackendPersistentUserService::GetFriends(Success<const std::vector<FriendProfile>&> onSuccess, Failure onFailure)
{
    // The list is built before onSuccess runs; a player without friends gets success with an empty
    // list, not a failure.
    _calls->Start<Backend::GetFriendsListAnswer, std::vector<FriendProfile>>(
        Call::GetFriendsList, Backend::Empty{},
        [](const Backend::GetFriendsListAnswer& answer) {
            std::vector<FriendProfile> friends;
            for (const Backend::FriendInfo& entry : answer.Friends)
            {
                // An entry without a profile is one that the server could not show.
                if (entry.Profile.PlayerId.empty())
                    continue;
                // The id is the entry's, while the names and times come from its profile. Status
                // and Online are worked out from the tags and the heartbeat statistic.
                friends.push_back({.PlayerId = entry.FriendPlayerId,
                                   .Created = FromMilliseconds(entry.Profile.Created),
                                   .LastLogin = FromMilliseconds(entry.Profile.LastLogin),
                                   .DisplayName = entry.Profile.DisplayName,
                                   .AvatarUrl = entry.Profile.AvatarUrl,
                                   .Online = IsOnline(entry.Profile),
                                   .Status = StatusOfTags(entry.Tags)});
            }
            return friends;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::SendFriendRequest(const std::string& friendId, Success<> onSuccess,
                                                     Failure onFailure)
{
    // Success tells that the function ran and brings no FriendChangeResult, unlike the three
    // methods below.
    _calls->RunFunction(ADD_FRIEND_REQUEST_CALL, {.friendId = friendId}, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::AcceptFriendRequest(const std::string& friendId,
                                                       Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    // The id is copied for the call, as the caller's string may be gone before the server answers.
    _calls->RunFriendFunction(ACCEPT_FRIEND_REQUEST_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::DeclineFriendRequest(const std::string& friendId,
                                                        Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    _calls->RunFriendFunction(DECLINE_FRIEND_REQUEST_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::RemoveFriend(const std::string& friendId,
                                                Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    // Takes the same path as accepting and declining; just the name of the function decides what
    // happens to the friendship.
    _calls->RunFriendFunction(DELETE_FRIEND_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::SearchPlayers(const std::string& searchParam, Success<const SearchedUser&> onSuccess,
                                                 Failure onFailure)
{
    // Without a name there is nothing to look for, so this is a 400; the 404 further down means
    // that the server looked and found nobody.
    if (searchParam.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "No search param supplied");

    // The failure callback is wrapped to change one code; the others, such as NoConnection, reach
    // the caller as they came.
    _calls->Start<Backend::FindPlayerAnswer, SearchedUser>(
        Call::FindPlayer, Backend::FindPlayerRequest{.DisplayName = searchParam},
        [](const Backend::FindPlayerAnswer& answer) {
            return SearchedUser{answer.PlayerId, answer.DisplayName, answer.AvatarUrl};
        },
        std::move(onSuccess),
        [onFailure = std::move(onFailure)](const FailureCallback& fail) {
            // The server says so in its own code; callers look for 404.
            onFailure(fail.code == Backend::BackendCodes::UserNotFound ? FailureCallback(404, "No user found") : fail);
        });
}

void BackendPersistentUserService::InviteFriendToGame(const std::string& friendId, const std::string& roomKey,
                                                      Success<> onSuccess, Failure onFailure)
{
    // The room key travels with the invitation and comes back in the RoomKey of GetGameInvites.
    _calls->StartVoid(Call::InviteFriendToGame,
                      Backend::InviteFriendToGameRequest{.FriendId = friendId, .RoomKey = roomKey},
                      std::move(onSuccess), std::move(onFailure));
}

void BackendPersistentUserService::GetGameInvites(Success<const std::vector<Invite>&> onSuccess, Failure onFailure)
{
    _calls->Start<Backend::GetGameInvitesAnswer, std::vector<Invite>>(
        Call::GetGameInvites, Backend::Empty{},
        [](const Backend::GetGameInvitesAnswer& answer) {
            std::vector<Invite> invites;
            // The server's time is in milliseconds and the game's in whole seconds: 1700000000999
            // becomes 1700000000, as the division drops the rest.
            for (const Backend::GameInviteEntry& entry : answer.Invites)
                invites.push_back({.typeOfInvite = Invite::TypeOfInvite::Game,
                                   .InviterId = entry.InviterId,
                                   .Timestamp = static_cast<std::int32_t>(entry.Sent / 1000),
                                   .InviterName = entry.InviterName,
                                   .RoomKey = entry.RoomKey});
            return invites;
        },
        std::move(onSuccess), std::move(onFailure));
}

// -- Heartbeat
// -----------------------------------------------------------------------------------------------------------

Task<> BackendPersistentUserService::UpdateLastTimestamp()
{
    // Counts over the whole life of the loop and is not set back by a beat that succeeds. Failures
    // take it to 1, 2 and 3, and 3 is the first value above 2.
    int failures = 0;
    while (true)
    {
        // Waits before the first beat too, so a player who has just signed in may be without a new
        // one for up to a whole interval. The ratio of 60 makes the constant count in minutes.
        co_await Delay(std::chrono::duration<double, std::ratio<60>>(TIMESTAMP_UPDATE_TIME_MINUTES));
        // Signed out, the round is skipped but the loop goes on, so the heartbeat takes up again
        // after the next sign-in without another Initialize.
        if (!IsLoggedIn())
            continue;

        // Whole seconds since the epoch, the unit in which IsOnline reads the statistic back.
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        // Raised before the answer is known, so it counts attempts, failed ones included.
        ++_heartbeatsSent;
        // The answer is awaited inside the loop, so the next interval starts after it and two
        // beats of one loop do not overlap.
        const BackendAnswer answer = co_await _client.Call(
            std::string(Call::UpdateStatistics),
            Backend::WriteBody(StatisticsRequest({{TIMESTAMP_STAT, static_cast<std::int32_t>(now.count())}})));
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
