/*
 * Carries out the account operations as calls to the backend and keeps the player's online time
 * fresh with a heartbeat. Arguments are checked where needed, then the call goes through `_calls`,
 * and a reader turns the wire answer into the game's own record. The session lives in the
 * BackendClient, not here: a sign-in puts it there, Logout removes it, and IsLoggedIn asks for it.
 * The heartbeat runs beside all this from Initialize on and calls the client directly.
 */
#include "liveops/backend/backend_account_service.h"

#include "liveops/backend/service_calls.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"

namespace Crovask::LiveOps::Backend
{
namespace Wire = Protocol::Backend;

namespace
{
/// The first linked account of the kind, as the profile's device id.
const LinkedAccount* FirstOfKind(const std::vector<LinkedAccount>& accounts, LinkedAccountPlatform platform)
{
    // The pointer leads into the caller's list and holds only until that list changes, so the list
    // must be complete before this is called.
    const auto found = std::ranges::find(accounts, platform, &LinkedAccount::Platform);
    return found == accounts.end() ? nullptr : &*found;
}

PlayerProfile ReadProfile(const Wire::PlayerProfile& read)
{
    PlayerProfile profile{.PlayerId = read.PlayerId,
                          .Created = FromMilliseconds(read.Created),
                          .LastLogin = FromMilliseconds(read.LastLogin),
                          .DisplayName = read.DisplayName,
                          .AvatarUrl = read.AvatarUrl};
    // Platform 0 on the wire becomes Custom; other numbers are cast as they are, so the enum's
    // values must match those of the wire.
    for (const Wire::LinkedAccount& account : read.LinkedAccounts)
        profile.LinkedAccounts.emplace_back(account.Platform == 0
                                                ? LinkedAccountPlatform::Custom
                                                : static_cast<LinkedAccountPlatform>(account.Platform),
                                            account.PlatformUserId, account.Username);

    // An Android device wins over a user account, wherever each stands in the list. With a user
    // account first and a device second, CustomId is the device's id; with neither, it keeps its
    // default.
    const LinkedAccount* device = FirstOfKind(profile.LinkedAccounts, LinkedAccountPlatform::AndroidDevice);
    if (!device)
        device = FirstOfKind(profile.LinkedAccounts, LinkedAccountPlatform::UserAccount);
    if (device)
        profile.CustomId = device->PlatformUserId;
    return profile;
}

/// A sign-in that names no player or gives no session is no sign-in.
void CheckSignIn(const Wire::LoginAnswer& answer)
{
    // Must run before SetSession: the throw then leaves the session that the client already holds
    // untouched.
    if (answer.PlayerId.empty() || answer.SessionTicket.empty())
        throw DataError("the sign-in names no player or session");
}

Task<> WarnIfTheSessionStays(Task<Answer<>> ending)
{
    // The task came by value, so this coroutine owns it for the whole wait. A failure marked as
    // Reported is already in the log and is not warned of twice.
    const Answer<> ended = co_await ending;
    if (!ended && !ended.Failure().Reported)
        Log::Warning("LIVEOPS: The server did not end the session, which ends when it expires: {} ({})",
                     ended.Failure().message, ended.Failure().code);
}
}

// The service calls and the heartbeat share one client, and so one session.
BackendAccountService::BackendAccountService(BackendClient& client)
    : _client(client), _calls(std::make_unique<ServiceCalls>(client))
{}

// Defined here, where ServiceCalls is a complete type; the header only declares it, and the
// unique_ptr cannot delete it there.
BackendAccountService::~BackendAccountService() = default;

void BackendAccountService::Initialize()
{
    // The scope is the last member declared, so it is destroyed before `_calls` and the rest of
    // the service that the loop uses.
    _heartbeat.Run([this] { return UpdateLastTimestamp(); }).Forget();
}

bool BackendAccountService::IsLoggedIn() const
{
    // False also once the session has expired, even if nobody logged out.
    return _client.IsSignedIn();
}

Task<Answer<AnonymousUser>> BackendAccountService::LoginAnonymously(const std::string& customId,
                                                                    const std::string& deviceSecret)
{
    if (customId.empty())
        return _calls->Refuse<AnonymousUser>(Codes::BadRequest, "CustomID missing");
    if (deviceSecret.empty())
        return _calls->Refuse<AnonymousUser>(Codes::BadRequest, "Device secret missing");

    // The session is set while the answer is being read, so by the time the caller has its
    // AnonymousUser the client is already signed in, and a call made right after carries the new
    // ticket.
    return _calls->Ask<Api::LoginWithDevice, AnonymousUser>(
        {.DeviceId = customId, .DeviceSecret = deviceSecret, .CreateAccount = true},
        [this](const Wire::LoginAnswer& answer) {
            CheckSignIn(answer);
            _client.SetSession(answer.SessionTicket, FromMilliseconds(answer.Expiration));
            return AnonymousUser{answer.PlayerId, answer.NewlyCreated};
        });
}

Task<Answer<Token>> BackendAccountService::Login(const std::string& email, const std::string& password)
{
    if (email.empty() || password.empty())
        return _calls->Refuse<Token>(Codes::BadRequest, "Credentials Missing");

    // As with the anonymous sign-in, the answer is checked, then the session set, then the result
    // built. The caller gets a copy of the ticket; the client's own is what later calls send.
    return _calls->Ask<Api::LoginWithEmail, Token>(
        {.Email = email, .Password = password}, [this](const Wire::LoginAnswer& answer) {
            CheckSignIn(answer);
            _client.SetSession(answer.SessionTicket, FromMilliseconds(answer.Expiration));
            return Token{answer.SessionTicket, FromMilliseconds(answer.Expiration)};
        });
}

void BackendAccountService::Logout()
{
    // The server revokes the session, so that a copy of its token opens nothing more. The call carries the token
    // from the moment it starts, and the game forgets it at once, whatever the server answers and whenever.
    if (_client.IsSignedIn())
        _calls->Own([&] { return WarnIfTheSessionStays(_calls->Tell<Api::Logout>({})); }).Forget();
    // Outside the condition, so that an expired ticket, for which no call is made, is cleared too.
    _client.ForgetSession();
}

Task<Answer<>> BackendAccountService::Register(const std::string& username, const std::string& email,
                                               const std::string& password)
{
    if (username.empty() || email.empty() || password.empty())
        return _calls->Refuse<>(Codes::BadRequest, "Credentials Missing");
    return _calls->Tell<Api::AddUsernamePassword>({.Username = username, .Email = email, .Password = password});
}

Task<Answer<>> BackendAccountService::TrackTitleUsage(const std::string& gameName)
{
    // The name is sent with the platform in front: "Chess" goes out as "ANDROID_Chess".
    return _calls->Tell<Api::TrackTitleUsage>({.inputValue = "ANDROID_" + gameName});
}

Task<Answer<>> BackendAccountService::LinkExistingAccount(const std::string& customId, const std::string& deviceSecret,
                                                          bool forceLink)
{
    return _calls->Tell<Api::LinkDevice>({.DeviceId = customId, .DeviceSecret = deviceSecret, .ForceLink = forceLink});
}

Task<Answer<>> BackendAccountService::UpdateDisplayName(const std::string& displayName)
{
    if (displayName.empty())
        return _calls->Refuse<>(Codes::BadRequest, "Display name was null or empty");
    return _calls->Tell<Api::UpdateDisplayName>({.DisplayName = displayName});
}

Task<Answer<PlayerProfile>> BackendAccountService::GetProfile()
{
    return _calls->Ask<Api::GetPlayerProfile, PlayerProfile>(
        {}, [](const Wire::GetPlayerProfileAnswer& answer) { return ReadProfile(answer.Profile); });
}

Task<Answer<>> BackendAccountService::SetProfilePicture(const std::string& imageUrl)
{
    return _calls->Tell<Api::UpdateAvatarUrl>({.ImageUrl = imageUrl});
}

Task<Answer<>> BackendAccountService::SendForgotPasswordEmail(const std::string& email, const std::string& titleId)
{
    return _calls->Tell<Api::SendAccountRecoveryEmail>({.Email = email, .TitleId = titleId});
}

// -- Heartbeat
// -----------------------------------------------------------------------------------------------------------

Task<> BackendAccountService::UpdateLastTimestamp()
{
    // Lives as long as the loop and is never reset: after failures 1 and 2 the loop goes on, and
    // at 3 it ends.
    int failures = 0;
    while (true)
    {
        // The wait comes first, so the first heartbeat goes out one interval after the start. It
        // also keeps the `continue` paths below from spinning. The ratio makes the number minutes,
        // fractions included: 2.5 would wait 150 seconds.
        co_await Delay(std::chrono::duration<double, std::ratio<60>>(TIMESTAMP_UPDATE_TIME_MINUTES));
        // Asked anew in each round, since the player may sign in or out during the wait. A
        // signed-out player costs no failure.
        if (!IsLoggedIn())
            continue;

        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        // Counted before the call, so heartbeats that fail are included.
        ++_heartbeatsSent;
        // Any answer of the server's will do: its body is not read.
        const BackendAnswer answer =
            co_await _client.Call(std::string(Api::UpdateStatistics::Name),
                                  Wire::WriteBody(Wire::UpdateStatisticsRequest{
                                      .Statistics = {{TIMESTAMP_STAT, static_cast<std::int32_t>(now.count())}}}));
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
