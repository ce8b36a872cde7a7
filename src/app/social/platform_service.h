#pragma once

#include "runtime/task.h"

#include <functional>
#include <optional>
#include <string>

namespace Crovask::App
{
class IPlayerPrefs;
class ISocialPlatform;

/// The platform's own account. The defaults are those of a platform that has none.
class IPlatformService
{
public:
    virtual ~IPlatformService() = default;

    /// Ends when the attempt to sign in is over, whatever came of it.
    virtual Task<> AuthenticationRoutine();
    virtual std::optional<std::string> GetUserId() const { return std::nullopt; }
    virtual bool IsOnline() const { return false; }
    virtual bool IsAuthenticated() const { return false; }
    virtual bool CanAuthenticatePostLaunch() const { return false; }

    virtual bool RequiresAuthenticateForOnlineServices() const { return false; }
    virtual bool IsAuthenticatedForOnlineServices() const { return true; }
    virtual Task<> AuthenticationRoutineForOnlineServices();
    virtual bool IsCommunicationRestricted() const { return false; }

protected:
    IPlatformService() = default;
};

class NullPlatformService final : public IPlatformService
{
public:
    NullPlatformService() = default;
};

class GooglePlayGamesService final : public IPlatformService
{
public:
    /// `onLogin` is called after every attempt to sign in, successful or not.
    GooglePlayGamesService(std::function<void()> onLogin, ISocialPlatform& platform, IPlayerPrefs& playerPrefs)
        : _onLogin(std::move(onLogin)), _platform(platform), _playerPrefs(playerPrefs)
    {}

    void Initialize();

    Task<> AuthenticationRoutine() override;
    std::optional<std::string> GetUserId() const override;
    bool IsOnline() const override;
    bool IsAuthenticated() const override;
    bool CanAuthenticatePostLaunch() const override { return true; }

private:
    std::function<void()> _onLogin;
    ISocialPlatform& _platform;
    IPlayerPrefs& _playerPrefs;
};
}
