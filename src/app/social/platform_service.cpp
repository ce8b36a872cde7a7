/*
 * Signs the player in through the social platform, stores the outcome in the preferences and then
 * runs the login callback. The queries ask the platform afresh on each call and do not read the
 * stored copy.
 */
#include "app/social/platform_service.h"

#include "app/platform/global_settings.h"
#include "app/social/social_platform.h"
#include "app/storage/player_prefs.h"
#include "runtime/log.h"

namespace Crovask::App
{
Task<> IPlatformService::AuthenticationRoutine()
{
    co_await NextFrame();
}

Task<> IPlatformService::AuthenticationRoutineForOnlineServices()
{
    co_await NextFrame();
}

void GooglePlayGamesService::Initialize()
{
    _platform.Activate();
}

Task<> GooglePlayGamesService::AuthenticationRoutine()
{
    Log::Info("Authenticating user...");
    const bool succeeded = co_await _platform.Authenticate();

    // Who signed in stays out of the log, whose lines travel in crash reports.
    Log::Info("{}", succeeded ? "Authentication succeeded" : "Authentication failed");
    // A failed attempt leaves the name and id of an earlier sign-in stored; only the validated
    // flag below turns false.
    if (succeeded)
    {
        const ISocialPlatform::LocalUser user = _platform.User();
        _playerPrefs.SetString(ZelvoTechGlobalPrefsKeys::UserLogin, user.UserName);
        _playerPrefs.SetString(ZelvoTechGlobalPrefsKeys::UserId, user.Id);
    }
    _playerPrefs.SetBool(ZelvoTechGlobalPrefsKeys::UserValidated, succeeded);
    _playerPrefs.Save();
    // Called after the save, so that the callback finds the outcome already in the preferences.
    _onLogin();
    co_await NextFrame();
}

std::optional<std::string> GooglePlayGamesService::GetUserId() const
{
    return _platform.User().Id;
}

bool GooglePlayGamesService::IsOnline() const
{
    return _platform.User().IsOnline;
}

bool GooglePlayGamesService::IsAuthenticated() const
{
    return _platform.User().IsAuthenticated;
}
}
