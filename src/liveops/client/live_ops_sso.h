#pragma once

#include "engine/objects/component.h"
#include "liveops/client/live_ops_component_events.h"
#include "liveops/client/live_ops_credentials.h"

#include <memory>
#include <optional>

namespace Crovask::App
{
class ApplicationLifecycleService;
class IPlatformService;
class IStorage;
}

namespace Crovask::LiveOps::Backend
{
class BackendClient;
class IAccountService;
struct LinkedAccount;
}

namespace Crovask::LiveOps
{
/// Signs the player in as soon as the front end starts, without asking anything: with the device id derived from the
/// platform's user or a GUID made for this install, or with the id stored after an e-mail sign-in, and always with
/// this install's device secret. A server that cannot be reached leaves the player signed out and the game as it is.
/// When the player names another server, he is signed in to that one at once, as the same device.
class LiveOpsSSO : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* LAST_FIRST_PARTY_ID_FILE_NAME = "first_party_id_cache";
    static constexpr const char* ProductWord = "CROVASK";

    using Component::Component;

    LoginEvent OnLogin;
    FailedToLoginEvent OnFailedToLogin;
    AccountLinkedStatusEvent OnAccountLinkedStatus;

    bool IsLoggedIn() const;
    LoggedInUser User() const { return _loggedInUser; }
    /// Whether the player has made an account of his own, with a display name.
    bool HasLinkedAccount() const { return !_loggedInUser.DisplayName.empty(); }

    /// Signs in with the stored custom id, or else with the device id.
    Q_INVOKABLE void LoginAsAnonymousUser();
    /// After an e-mail sign-in or a registration, with the account's device id `customId`. A device can sign in only
    /// with an id of its own, so when `customId` is another device's, this device's id is linked to the account and
    /// saved instead.
    void FinishLogin(const std::string& displayName, const std::optional<std::string>& avatarUrl,
                     const std::string& customId, const std::string& playerId);
    /// Drops the account on this device and signs in afresh.
    Q_INVOKABLE void ClearSavedGUID();
    void SetNewDisplayName(const std::string& displayName) { _loggedInUser.DisplayName = displayName; }
    Q_INVOKABLE void LinkAccountRequest();

protected:
    void Start() override;
    void OnDisabled() override;

private:
    enum class FollowUp
    {
        None,
        LinkFirstParty,
        AlertLinkedStatus,
    };

    bool OverwriteCachedFirstPartyID();
    std::string CachedFirstPartyId();
    void SetCachedFirstPartyId(const std::string& id);
    std::string GetAnonymousID();
    /// The device id of this install, derived from the platform's user or from this install's GUID.
    std::string OwnDeviceId();
    void SaveCustomIdOfThisDevice(const std::string& customId);
    void LoginAsAnonymousUser(const std::string& userId, FollowUp followUp, bool getProfile);
    Task<> SignIn(std::string userId, std::string secret, FollowUp followUp, bool getProfile, int signIn);
    void SignInToNewServer();
    void UpdateLoggedInUser();
    Task<> ReadProfile();
    void TrackTitleUsage();
    Task<> ReportTitleUsage();
    Task<> LinkThisDevice(std::string own, std::string secret);
    Task<> AlertAccountLinkedStatus();
    Task<std::optional<std::vector<LiveOps::Backend::LinkedAccount>>> GetPlayerLinkedAccounts();
    static bool HasAccountOnPlatform(const std::optional<std::vector<LiveOps::Backend::LinkedAccount>>& list);
    Task<> TryLinkFirstPartyServiceToZelvo();
    void RunFollowUp(FollowUp followUp);

    Engine::Injected<LiveOps::Backend::IAccountService> _accounts;
    Engine::Injected<App::IPlatformService> _platformService;
    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<App::ApplicationLifecycleService> _lifecycle;
    Engine::Injected<LiveOps::Backend::BackendClient> _client;

    std::unique_ptr<Credentials> _credentials;
    LoggedInUser _loggedInUser;
    std::unique_ptr<LiveOpsGUID> _guid;
    std::string _cachedFirstPartyId;
    /// Counts the sign-ins begun; the answer to one that another has followed is not heeded.
    int _signIns = 0;
};
}
