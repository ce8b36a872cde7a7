/*
 * Signs the player in through a chain of coroutines: an id is chosen, LoginAsAnonymousUser pairs
 * it with the device secret, SignIn sends both, and ReadProfile may fill in the name and avatar
 * before OnLogin is raised. Start makes _credentials, which the steps that read or save an id
 * depend on. A resume with a changed platform user, or a change of server, runs the chain again,
 * and _signIns makes the answer to an overtaken sign-in fall away. FinishLogin enters from outside
 * the chain with an account already known.
 */
#include "liveops/client/live_ops_sso.h"

#include "app/services/application_lifecycle_service.h"
#include "app/social/platform_service.h"
#include "app/storage/storage.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "runtime/log.h"

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

bool LiveOpsSSO::IsLoggedIn() const
{
    return _accounts && _accounts->IsLoggedIn();
}

void LiveOpsSSO::Start()
{
    // A game without its online services (a test, a build without them) simply stays signed out.
    if (!_accounts || !_storage)
        return;
    _credentials = std::make_unique<Credentials>(*_storage);
    // This must come before the sign-in below: a saved id may belong to the previous platform
    // user, and LoginAsAnonymousUser would otherwise pick it again.
    if (OverwriteCachedFirstPartyID())
        _credentials->ClearSavedCredentials();
    LoginAsAnonymousUser();

    if (_lifecycle)
        _whileEnabled += _lifecycle->Resumed.Subscribe([this] {
            // The platform's user can change while the game is in the background; an unchanged one
            // leaves the present sign-in alone.
            if (OverwriteCachedFirstPartyID())
            {
                _credentials->ClearSavedCredentials();
                LoginAsAnonymousUser();
            }
        });
    if (_client)
        _whileEnabled += _client->ServerChanged.Subscribe([this] { SignInToNewServer(); });
}

void LiveOpsSSO::SignInToNewServer()
{
    // The account of the last server is not this one's: what is known of it goes, and the same device signs in anew,
    // with the same secret. An id saved for an account there is tried first, and dropped if this server refuses it.
    LiveOpsDebug::Log("The server was changed; signing in to the new one");
    _loggedInUser = {};
    LiveOpsDebug::UserID.clear();
    LoginAsAnonymousUser();
}

void LiveOpsSSO::OnDisabled() {}

// Returns true when the platform's id differs from the cached one, and stores the new id in the
// same call. With "A" cached and "B" from the platform, the call saves "B" and returns true; once
// "B" is stored, the next call returns false, so the caller must drop the old credentials on the
// first answer.
bool LiveOpsSSO::OverwriteCachedFirstPartyID()
{
    const std::string platformId = _platformService ? _platformService->GetUserId().value_or("") : "";
    if (platformId.empty())
    {
        LiveOpsDebug::Log("User had no first party ID, no need to clear saved credentials");
        return false;
    }
    if (const std::string cached = CachedFirstPartyId(); cached.empty() || cached != platformId)
    {
        LiveOpsDebug::Log("The cached first party ID was replaced by the platform's");
        SetCachedFirstPartyId(platformId);
        return true;
    }
    return false;
}

std::string LiveOpsSSO::CachedFirstPartyId()
{
    // The file is checked ahead of the copy in memory, so a removed file counts as no cached id
    // even when _cachedFirstPartyId is still set.
    if (!_storage->Exists(LAST_FIRST_PARTY_ID_FILE_NAME))
    {
        LiveOpsDebug::Log("No first party ID cached");
        return {};
    }
    if (_cachedFirstPartyId.empty())
    {
        const std::optional<std::string> text = _storage->LoadString(LAST_FIRST_PARTY_ID_FILE_NAME);
        if (!text)
            SetAsideUnreadable(*_storage, LAST_FIRST_PARTY_ID_FILE_NAME);
        // An unreadable file gives an empty id, which OverwriteCachedFirstPartyID takes as a
        // change and replaces with the platform's.
        _cachedFirstPartyId = text.value_or("");
    }
    return _cachedFirstPartyId;
}

void LiveOpsSSO::SetCachedFirstPartyId(const std::string& id)
{
    _storage->SaveString(id, LAST_FIRST_PARTY_ID_FILE_NAME);
    _cachedFirstPartyId = id;
}

void LiveOpsSSO::LoginAsAnonymousUser()
{
    if (!_credentials)
        return;
    if (const std::optional<std::string> customId = _credentials->CustomID())
    {
        LiveOpsDebug::Log("Using saved credentials to login with");
        // AlertLinkedStatus also marks that the id was a saved one: SignIn relies on it to decide
        // whether a refusal may drop the credentials.
        LoginAsAnonymousUser(*customId, FollowUp::AlertLinkedStatus, true);
    }
    else
    {
        LiveOpsDebug::Log("User had no credentials saved, using first party ID to login with");
        LoginAsAnonymousUser(GetAnonymousID(), FollowUp::LinkFirstParty, true);
    }
}

std::string LiveOpsSSO::GetAnonymousID()
{
    const bool generated = !_platformService || _platformService->GetUserId().value_or("").empty();
    std::string id = OwnDeviceId();
    LiveOpsDebug::Log(generated ? "Using a generated ID to login with" : "Using the first party ID to login with");
    return id;
}

std::string LiveOpsSSO::OwnDeviceId()
{
    std::string id = _platformService ? _platformService->GetUserId().value_or("") : "";
    if (id.empty())
    {
        if (!_guid)
            _guid = std::make_unique<LiveOpsGUID>(*_storage);
        id = _guid->GetGUID();
    }
    // Both kinds of id pass through the same derivation, so the result can be compared with an
    // account's custom id in SaveCustomIdOfThisDevice.
    return LiveOpsUtils::GetNameAnonymized(id);
}

void LiveOpsSSO::LoginAsAnonymousUser(const std::string& userId, FollowUp followUp, bool getProfile)
{
    const std::string secret = DeviceSecret(*_storage).Get();
    if (secret.empty())
        return;

    Run([this, userId, secret, followUp, getProfile, signIn = ++_signIns] {
        return SignIn(userId, secret, followUp, getProfile, signIn);
    });
}

Task<> LiveOpsSSO::SignIn(std::string userId, std::string secret, FollowUp followUp, bool getProfile, int signIn)
{
    const Answer<AnonymousUser> user = co_await _accounts->LoginAnonymously(userId, secret);
    // If sign-in 3 is waiting when a server change begins number 4, the answer to 3 stops here,
    // before it can write the old account into _loggedInUser or raise an event.
    if (signIn != _signIns)
        co_return;
    if (!user)
    {
        const FailureCallback& fail = user.Failure();
        // The saved id is refused as another device's: one saved by an older game, or by a sign-in on another
        // device. It can never be used from here, so this device signs in with its own id instead of staying out.
        if (followUp == FollowUp::AlertLinkedStatus && fail.code == LiveOpsErrorCodes::InvalidUsernameOrPassword)
        {
            LiveOpsDebug::LogWarning("The saved credentials belong to another device; they are dropped");
            _credentials->ClearSavedCredentials();
            // With no saved id left, the new attempt carries LinkFirstParty, so a refusal of it is
            // logged below instead of starting another round.
            LoginAsAnonymousUser();
            co_return;
        }
        // Listeners hear of these two codes only; other failures go just to the log.
        if (fail.code == LiveOpsErrorCodes::AccountDeletionInProgress || fail.code == LiveOpsErrorCodes::NoConnection)
            OnFailedToLogin.Raise(fail.code);
        LiveOpsDebug::LogError(fail, "LoginAsAnonymousUser");
        co_return;
    }
    _loggedInUser.LiveOpsID = user->AnonymousId;
    LiveOpsDebug::UserID = user->AnonymousId;
    LiveOpsDebug::Log(
        fmt::format("Logged in to the title {}; newly created: {}", BackendTitleId::GetID(), user->NewlyCreated));
    // A new account is announced at once, without a profile read; otherwise ReadProfile raises
    // OnLogin when the profile has come.
    if (!getProfile || user->NewlyCreated)
    {
        OnLogin.Raise(_loggedInUser);
        TrackTitleUsage();
    }
    else
    {
        UpdateLoggedInUser();
    }
    // Not held back until ReadProfile has finished; the follow-up reads the profile for itself.
    RunFollowUp(followUp);
}

void LiveOpsSSO::RunFollowUp(FollowUp followUp)
{
    if (followUp == FollowUp::AlertLinkedStatus)
        Run([this] { return AlertAccountLinkedStatus(); });
    else if (followUp == FollowUp::LinkFirstParty)
        Run([this] { return TryLinkFirstPartyServiceToZelvo(); });
}

void LiveOpsSSO::UpdateLoggedInUser()
{
    Run([this] { return ReadProfile(); });
}

Task<> LiveOpsSSO::ReadProfile()
{
    const Answer<PlayerProfile> profile = co_await _accounts->GetProfile();
    if (!profile)
    {
        LiveOpsDebug::LogError(profile.Failure(), "GetProfile");
        co_return;
    }
    _loggedInUser.LiveOpsID = profile->PlayerId;
    if (!profile->AvatarUrl.empty())
        _loggedInUser.SetAvatarUrl(profile->AvatarUrl);
    if (!profile->DisplayName.empty())
        _loggedInUser.DisplayName = profile->DisplayName;
    OnLogin.Raise(_loggedInUser);
    TrackTitleUsage();
}

void LiveOpsSSO::TrackTitleUsage()
{
    Run([this] { return ReportTitleUsage(); });
}

Task<> LiveOpsSSO::ReportTitleUsage()
{
    const Answer<> tracked = co_await _accounts->TrackTitleUsage(ProductWord);
    if (tracked)
        Log::Info("LIVEOPS: Tracked title usage");
    else
        LiveOpsDebug::LogError(tracked.Failure(), "TrackTitleUsage");
}

Task<> LiveOpsSSO::AlertAccountLinkedStatus()
{
    const auto accounts = co_await GetPlayerLinkedAccounts();
    OnAccountLinkedStatus.Raise(HasAccountOnPlatform(accounts));
}

// Gives nullopt when the profile could not be read, which differs from an account with an empty
// list; HasAccountOnPlatform answers false to both.
Task<std::optional<std::vector<LinkedAccount>>> LiveOpsSSO::GetPlayerLinkedAccounts()
{
    const Answer<PlayerProfile> profile = co_await _accounts->GetProfile();
    if (!profile)
        co_return std::nullopt;
    co_return profile->LinkedAccounts;
}

bool LiveOpsSSO::HasAccountOnPlatform(const std::optional<std::vector<LinkedAccount>>& list)
{
    return list && std::ranges::any_of(*list, [](const LinkedAccount& account) {
               return account.Platform == LinkedAccountPlatform::AndroidDevice;
           });
}

Task<> LiveOpsSSO::TryLinkFirstPartyServiceToZelvo()
{
    // Only asks; nothing follows from the answer yet.
    HasAccountOnPlatform(co_await GetPlayerLinkedAccounts());
}

void LiveOpsSSO::FinishLogin(const std::string& displayName, const std::optional<std::string>& avatarUrl,
                             const std::string& customId, const std::string& playerId)
{
    _loggedInUser.DisplayName = displayName;
    if (avatarUrl)
        _loggedInUser.SetAvatarUrl(*avatarUrl);
    // _credentials exists only after Start has found the storage, which the step below
    // dereferences.
    if (_credentials)
        SaveCustomIdOfThisDevice(customId);
    _loggedInUser.LiveOpsID = playerId;
    LiveOpsDebug::UserID = playerId;
    OnLogin.Raise(_loggedInUser);
}

void LiveOpsSSO::SaveCustomIdOfThisDevice(const std::string& customId)
{
    // The account names the first device linked to it, which need not be this one, and a device signs in only with
    // an id of its own secret. So this device's own id is linked to the account and saved in its place.
    const std::string own = OwnDeviceId();
    if (customId == own)
    {
        _credentials->SaveNewCustomID(customId);
        return;
    }
    const std::string secret = DeviceSecret(*_storage).Get();
    if (secret.empty())
        return;
    Run([this, own, secret] { return LinkThisDevice(own, secret); });
}

Task<> LiveOpsSSO::LinkThisDevice(std::string own, std::string secret)
{
    const Answer<> linked = co_await _accounts->LinkExistingAccount(own, secret, true);
    // Saved only after the server has accepted the link, since later sign-ins use the saved id and
    // must reach this account.
    if (linked)
        _credentials->SaveNewCustomID(own);
    else
        LiveOpsDebug::LogError(linked.Failure(), "LinkExistingAccount");
}

void LiveOpsSSO::ClearSavedGUID()
{
    if (!_credentials)
        return;
    _loggedInUser = {};
    _accounts->Logout();
    // Must precede GetAnonymousID, which reads the GUID again. When the platform supplies an id,
    // the GUID has no part in it and the same device id is used again.
    if (_guid)
        _guid->GenerateNewGUID();
    _credentials->ClearSavedCredentials();
    // The false skips the profile read, so OnLogin is raised with the account's id alone.
    LoginAsAnonymousUser(GetAnonymousID(), FollowUp::None, false);
}

void LiveOpsSSO::LinkAccountRequest()
{
    if (_accounts)
        Run([this] { return TryLinkFirstPartyServiceToZelvo(); });
}
}
