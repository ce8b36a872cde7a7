#pragma once

#include "boot/service_host.h"
#include "boot/start_up.h"

#include <QStringList>

namespace Crovask::BootScene
{
/// The composition root: makes every service of the application, in a fixed order, and chooses between a working one
/// and its Null variant by the platform, the build environment and the publisher's settings.
///
/// A port offers its own libraries (`ISocialPlatform`, `ICrashClient`, `IAnalyticsClient`) among the services before
/// the boot scene loads.
class CrovaskInstaller
{
public:
    /// `arguments` is the command line, whose options may be in either form (`/noaudio`, `--noaudio`).
    CrovaskInstaller(Engine::Services& services, QStringList arguments)
        : _services(services), _arguments(InSlashForm(std::move(arguments))), _host(services)
    {}

    void InstallBindings();

    /// The folders of assets/ without which the game does not start.
    static std::vector<std::string> GetGameBundles()
    {
        return {"audio", "locale", "rules", "board", "achievements", "statistics"};
    }
    static bool LockCursorPosition();

private:
    void SetGlobalSettings();
    void BindStorage();
    void BindPlayerPrefs();
    void TakeServerArgument();
    void BindInputManager();
    void BindAssets();
    void BindNetworking();
    void BindCommandLineRoom();
    void BindLocalisation();
    void BindAchievements();
    void BindPlatformServices();
    void BindIssueReporting();
    void BindGameSessions();
    void BindAnalytics();
    void BindStatisticsService();
    void BindNotificationService();
    void BindAudio();
    void BindLiveOpsServices();
    void BindGameLauncher();
    void LoadGameContent();

    bool MaySendUserData(std::string_view prefsKey) const;

    template <typename T>
    T& Get() const
    {
        return _services.Get<T>();
    }

    Engine::Services& _services;
    QStringList _arguments;
    ServiceHost _host;
};
}
