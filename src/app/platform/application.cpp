/*
 * Asks Qt and the build settings about the machine and keeps the answers as plain values.
 * Detection runs once, at the first `Application::Current()`, and everyone then shares that one
 * changeable record. `PlatformInfo` answers from its override if it has one and from the shared
 * record otherwise. The screen is measured anew at each call, since windows move and change size.
 */
#include "app/platform/application.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>
#include <QWindow>

namespace Crovask::App
{
namespace
{
#ifdef NDEBUG
constexpr bool BuiltForDebugging = false;
#else
constexpr bool BuiltForDebugging = true;
#endif

RuntimePlatform HostPlatform()
{
    const QString product = QSysInfo::productType();
    // On Linux, Qt gives the distribution's name, such as "ubuntu", so Linux has to be the
    // fallback and not a compared name.
    return product == "android"   ? RuntimePlatform::Android
           : product == "ios"     ? RuntimePlatform::IPhone
           : product == "macos"   ? RuntimePlatform::MacOS
           : product == "windows" ? RuntimePlatform::Windows
                                  : RuntimePlatform::Linux;
}

/// The nearest "assets" beside or above the program: a packaged game's, or the checkout's for one in a build folder.
std::filesystem::path FindAssetFolder()
{
    const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
    std::error_code unreadable;
    // From /games/crovask/build/bin this tries bin, build, crovask and games in turn. The root has
    // no relative path, which ends the loop; its parent is itself, so the walk would otherwise
    // never stop.
    for (auto folder = programFolder; folder.has_relative_path(); folder = folder.parent_path())
    {
        if (std::filesystem::is_directory(folder / "assets", unreadable))
            return folder / "assets";
    }
    return programFolder / "assets";
}

std::filesystem::path UserDataFolder()
{
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(shared.toStdString()) / "crovask";
}
}

Application& Application::Current()
{
    // The first call must come after the Qt application object is made, because the program's
    // folder is unknown before that.
    static Application current = Detect();
    return current;
}

Application Application::Detect()
{
    return {
        .Platform = HostPlatform(),
        .IsDebugBuild = BuiltForDebugging,
        .Version = CROVASK_VERSION,
        .OperatingSystem = QSysInfo::prettyProductName().toStdString(),
        .DeviceModel = QSysInfo::currentCpuArchitecture().toStdString(),
        .SystemLanguage = ToZvSystemLanguage(QLocale::system()),
        .AssetFolder = FindAssetFolder(),
        .PersistentDataPath = UserDataFolder(),
        .RealTime = [] { return Seconds(std::chrono::steady_clock::now().time_since_epoch()); },
    };
}

ScreenInfo ScreenInfo::Current()
{
    const QWindow* window = QGuiApplication::topLevelWindows().value(0);
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    // The default size of 1 by 1 at 96 dots per inch keeps the divisions in `ScreenInfo` away from
    // zero.
    if (!screen)
        return {};
    const double pixelRatio = screen->devicePixelRatio();
    // Qt measures in scaled pixels: 1280 by 720 at a ratio of 1.5 becomes 1920 by 1080. The dots
    // per inch are scaled alike, so the size in inches stays the same.
    const QSize size = (window ? window->size() : screen->size()) * pixelRatio;
    return {size.width(), size.height(), screen->physicalDotsPerInch() * pixelRatio};
}

RuntimePlatform PlatformInfo::GetPlatform() const
{
    if (_override == PlatformOverride::None)
        return Application::Current().Platform;
    // A mobile override always means Android, so `IsIOS` is false under it.
    return _override == PlatformOverride::Mobile ? RuntimePlatform::Android : RuntimePlatform::Windows;
}

bool PlatformInfo::IsStandalone() const
{
    const RuntimePlatform platform = GetPlatform();
    return platform == RuntimePlatform::Linux || platform == RuntimePlatform::Windows ||
           platform == RuntimePlatform::MacOS;
}

bool PlatformInfo::IsTablet(const ScreenInfo& screen) const
{
    constexpr double SmallestTabletInches = 7.0;
    return !IsStandalone() && screen.LongerSideInches() >= SmallestTabletInches;
}

std::string NewGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}
}
