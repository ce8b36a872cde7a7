#include "liveops/client/live_ops_sso.h"

#include "app/services/application_lifecycle_service.h"
#include "app/social/platform_service.h"
#include "app/storage/storage.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "runtime/completion_source.h"
#include "runtime/log.h"

#include <QPointer>

namespace Crovask::FrontEnd::LiveOps
{
using namespace LiveOpsPlatformInterface;

namespace
{
/// A callback that does nothing once the component has gone, since the services outlive it.
template <class Callback>
auto WhileAlive(LiveOpsSSO* component, Callback callback)
{
    return [self = QPointer<LiveOpsSSO>(component), callback = std::move(callback)](auto&&... arguments) {
        if (self)
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}
}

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
    if (OverwriteCachedFirstPartyID())
        _credentials->ClearSavedCredentials();
    LoginAsAnonymousUser();

    if (_lifecycle)
        _whileEnabled += _lifecycle->Resumed.Subscribe([this] {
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
    return LiveOpsUtils::GetNameAnonymized(id);
}

void LiveOpsSSO::LoginAsAnonymousUser(const std::string& userId, FollowUp followUp, bool getProfile)
{
    const std::string secret = DeviceSecret(*_storage).Get();
    if (secret.empty())
        return;

    const int signIn = ++_signIns;
    const auto onSuccess = [this, followUp, getProfile, signIn](const AnonymousUser& user) {
        if (signIn != _signIns)
            return;
        _loggedInUser.LiveOpsID = user.AnonymousId;
        LiveOpsDebug::UserID = user.AnonymousId;
        LiveOpsDebug::Log(
            fmt::format("Logged in to the title {}; newly created: {}", BackendTitleId::GetID(), user.NewlyCreated));
        if (!getProfile || user.NewlyCreated)
        {
            OnLogin.Raise(_loggedInUser);
            TrackTitleUsage();
        }
        else
        {
            UpdateLoggedInUser();
        }
        RunFollowUp(followUp);
    };
    const auto onFailure = [this, followUp, signIn](const FailureCallback& fail) {
        if (signIn != _signIns)
            return;
        // The saved id is refused as another device's: one saved by an older game, or by a sign-in on another
        // device. It can never be used from here, so this device signs in with its own id instead of staying out.
        if (followUp == FollowUp::AlertLinkedStatus && fail.code == LiveOpsErrorCodes::InvalidUsernameOrPassword)
        {
            LiveOpsDebug::LogWarning("The saved credentials belong to another device; they are dropped");
            _credentials->ClearSavedCredentials();
            LoginAsAnonymousUser();
            return;
        }
        if (fail.code == LiveOpsErrorCodes::AccountDeletionInProgress || fail.code == LiveOpsErrorCodes::NoConnection)
            OnFailedToLogin.Raise(fail.code);
        LiveOpsDebug::LogError(fail, "LoginAsAnonymousUser");
    };
    _accounts->LoginAnonymously(userId, secret, WhileAlive(this, onSuccess), WhileAlive(this, onFailure));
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
    const auto onSuccess = [this](const PlayerProfile& profile) {
        _loggedInUser.LiveOpsID = profile.PlayerId;
        if (!profile.AvatarUrl.empty())
            _loggedInUser.SetAvatarUrl(profile.AvatarUrl);
        if (!profile.DisplayName.empty())
            _loggedInUser.DisplayName = profile.DisplayName;
        OnLogin.Raise(_loggedInUser);
        TrackTitleUsage();
    };
    _accounts->GetProfile(WhileAlive(this, onSuccess),
                          [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "GetProfile"); });
}

void LiveOpsSSO::TrackTitleUsage()
{
    _accounts->TrackTitleUsage(
        ProductWord, [] { Log::Info("LIVEOPS: Tracked title usage"); },
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "TrackTitleUsage"); });
}

Task<> LiveOpsSSO::AlertAccountLinkedStatus()
{
    const auto accounts = co_await GetPlayerLinkedAccounts();
    OnAccountLinkedStatus.Raise(HasAccountOnPlatform(accounts));
}

Task<std::optional<std::vector<LinkedAccount>>> LiveOpsSSO::GetPlayerLinkedAccounts()
{
    CompletionSource<std::optional<std::vector<LinkedAccount>>> done;
    _accounts->GetProfile([done](const PlayerProfile& profile) mutable { done.Complete(profile.LinkedAccounts); },
                          [done](const FailureCallback&) mutable { done.Complete(std::nullopt); });
    co_return co_await done.Wait();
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
    _accounts->LinkExistingAccount(
        own, secret, true, WhileAlive(this, [this, own] { _credentials->SaveNewCustomID(own); }),
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "LinkExistingAccount"); });
}

void LiveOpsSSO::ClearSavedGUID()
{
    if (!_credentials)
        return;
    _loggedInUser = {};
    _accounts->Logout();
    if (_guid)
        _guid->GenerateNewGUID();
    _credentials->ClearSavedCredentials();
    LoginAsAnonymousUser(GetAnonymousID(), FollowUp::None, false);
}

void LiveOpsSSO::LinkAccountRequest()
{
    if (_accounts)
        Run([this] { return TryLinkFirstPartyServiceToZelvo(); });
}
}
