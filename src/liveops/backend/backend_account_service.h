#pragma once

#include "liveops/backend/live_ops_services.h"
#include "protocol/backend/backend_rules.h"
#include "runtime/task_scope.h"

#include <memory>

namespace Crovask::LiveOps::Backend
{
class BackendClient;
class ServiceCalls;

/// The player's account on the game's own server, and the heartbeat that tells his friends that he is online.
class BackendAccountService final : public IAccountService
{
public:
    static constexpr double TIMESTAMP_UPDATE_TIME_MINUTES = Protocol::Backend::HeartbeatInterval.count();
    /// The statistic that the heartbeat writes, which others read as the time he was last seen online.
    static constexpr const char* TIMESTAMP_STAT = Protocol::Backend::HeartbeatStatistic.data();

    explicit BackendAccountService(BackendClient& client);
    ~BackendAccountService() override;

    /// Starts the heartbeat.
    void Initialize();

    bool IsLoggedIn() const override;
    Task<Answer<AnonymousUser>> LoginAnonymously(const std::string& customId, const std::string& deviceSecret) override;
    Task<Answer<Token>> Login(const std::string& email, const std::string& password) override;
    void Logout() override;
    Task<Answer<>> Register(const std::string& username, const std::string& email,
                            const std::string& password) override;
    Task<Answer<>> TrackTitleUsage(const std::string& gameName) override;
    Task<Answer<>> LinkExistingAccount(const std::string& customId, const std::string& deviceSecret,
                                       bool forceLink) override;
    Task<Answer<>> UpdateDisplayName(const std::string& displayName) override;
    Task<Answer<PlayerProfile>> GetProfile() override;
    Task<Answer<>> SetProfilePicture(const std::string& imageUrl) override;
    Task<Answer<>> SendForgotPasswordEmail(const std::string& email, const std::string& titleId) override;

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
