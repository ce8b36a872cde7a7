#pragma once

#include "liveops/backend/live_ops_services.h"
#include "runtime/task_scope.h"

#include <memory>

namespace Crovask::LiveOpsPlatformInterface
{
class BackendClient;
class ServiceCalls;

/// The player's account on the game's own server, and the heartbeat that tells his friends that he is online.
class BackendAccountService final : public IAccountService
{
public:
    static constexpr double TIMESTAMP_UPDATE_TIME_MINUTES = 5.0;
    static constexpr const char* TRACK_TITLE_USAGE_CALL = "trackTitleUsage";
    /// The statistic that the heartbeat writes, which others read as the time he was last seen online.
    static constexpr const char* TIMESTAMP_STAT = "timestamp";

    explicit BackendAccountService(BackendClient& client);
    ~BackendAccountService() override;

    /// Starts the heartbeat.
    void Initialize();

    bool IsLoggedIn() const override;
    void LoginAnonymously(const std::string& customId, const std::string& deviceSecret,
                          Success<const AnonymousUser&> onSuccess, Failure onFailure) override;
    void Login(const std::string& email, const std::string& password, Success<const Token&> onSuccess,
               Failure onFailure) override;
    void Logout() override;
    void Register(const std::string& username, const std::string& email, const std::string& password,
                  Success<> onSuccess, Failure onFailure) override;
    void TrackTitleUsage(const std::string& gameName, Success<> onSuccess, Failure onFailure) override;
    void LinkExistingAccount(const std::string& customId, const std::string& deviceSecret, bool forceLink,
                             Success<> onSuccess, Failure onFailure) override;
    void UpdateDisplayName(const std::string& displayName, Success<> onSuccess, Failure onFailure) override;
    void GetProfile(Success<const PlayerProfile&> onSuccess, Failure onFailure) override;
    void SetProfilePicture(const std::string& imageUrl, Success<> onSuccess, Failure onFailure) override;
    void SendForgotPasswordEmail(const std::string& email, const std::string& titleId, Success<> onSuccess,
                                 Failure onFailure) override;

    /// How many heartbeats have been sent since the start; for tests.
    int HeartbeatsSent() const { return _heartbeatsSent; }

private:
    Task<> UpdateLastTimestamp();

    BackendClient& _client;
    std::unique_ptr<ServiceCalls> _calls;
    int _heartbeatsSent = 0;
    TaskScope _heartbeat;
};
}
