#pragma once

#include "app/text/language.h"
#include "runtime/scheduler.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Crovask::App
{
enum class RuntimePlatform
{
    Linux,
    Windows,
    MacOS,
    Android,
    IPhone,
    Switch,
    XboxOne,
    PS4
};

struct ScreenInfo
{
    enum class LayoutOrientation
    {
        Horizontal,
        Vertical
    };

    /// The game's window while there is one, and the main screen before.
    static ScreenInfo Current();

    LayoutOrientation Orientation() const
    {
        return Width < Height ? LayoutOrientation::Vertical : LayoutOrientation::Horizontal;
    }
    double LongerSideInches() const { return std::max(Width, Height) / DotsPerInch; }
    float WidthRatio() const { return static_cast<float>(Height) / static_cast<float>(Width); }

    int Width = 1;
    int Height = 1;
    double DotsPerInch = 96;
};

/// The facts about this run on which the code branches. They are values, not build switches, so every platform's
/// branch is compiled everywhere and a test can stand in any of them.
struct Application
{
    static constexpr std::string_view ProductName = "Crovask";

    /// Starts out as `Detect()`.
    static Application& Current();
    static Application Detect();

    RuntimePlatform Platform = RuntimePlatform::Linux;
    bool IsDebugBuild = false;
    std::string Version;
    std::string OperatingSystem;
    std::string DeviceModel;
    ZVSystemLanguage SystemLanguage = ZVSystemLanguage::English;
    std::filesystem::path AssetFolder;
    std::filesystem::path PersistentDataPath;

    /// Goes on while the game is suspended and no frames run.
    std::function<Seconds()> RealTime;
};

class PlatformInfo
{
public:
    enum class PlatformOverride
    {
        Mobile,
        Desktop,
        None
    };

    explicit PlatformInfo(PlatformOverride platformOverride = PlatformOverride::None) : _override(platformOverride) {}

    RuntimePlatform GetPlatform() const;
    bool IsStandalone() const;
    bool IsAndroid() const { return GetPlatform() == RuntimePlatform::Android; }
    bool IsIOS() const { return GetPlatform() == RuntimePlatform::IPhone; }
    bool IsMobile() const { return IsAndroid() || IsIOS(); }
    bool IsConsole() const { return !IsStandalone() && !IsMobile(); }
    bool IsTablet(const ScreenInfo& screen = ScreenInfo::Current()) const;

private:
    PlatformOverride _override;
};

/// 36 characters: lower-case hexadecimal digits and hyphens.
std::string NewGuid();
}
