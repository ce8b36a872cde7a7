/*
 * Drives the toolkit's settings, layout, effects and text helpers through a simulated screen,
 * checking what the stage, window and services end up with. The settings test opens the game three
 * times under one application: the destructor of each finished launch saves the preferences, and
 * the next launch must come up with what was saved. The resolution test instead gives several
 * managers one fake display and one set of preferences, so state left by an earlier manager is
 * still there for the next. The remaining tests each build a small QML scene or call a helper
 * directly.
 */
#include "app/services/application_lifecycle_service.h"
#include "ui_toolkit/audio/audio_service.h"
#include "ui_toolkit/controls/value_controls.h"
#include "ui_toolkit/layout/pooled_list.h"
#include "ui_toolkit/layout/safe_area.h"
#include "ui_toolkit/settings/performance_service.h"
#include "ui_toolkit/settings/resolution_manager.h"
#include "ui_toolkit/text/text_helpers.h"
#include "ui_toolkit/text/thumbnail.h"
#include "ui_toolkit/toolkit_screen.h"

#include <QBuffer>

namespace Crovask::UI
{
namespace
{
using namespace testing;

struct Monitor : IDisplay
{
    Resolution CurrentResolution() const override { return {{2560, 1440}, 60}; }
    std::vector<Resolution> Resolutions() const override { return Reported; }
    std::vector<QSize> NativeSizes() const override { return {{2560, 1440}}; }
    QSize WindowSize() const override { return Size; }
    FullScreenMode Mode() const override { return CurrentMode; }
    // Stores both values, so later calls to `WindowSize()` and `Mode()` answer what was last set,
    // as a real display would.
    void SetResolution(QSize size, FullScreenMode mode) override { std::tie(Size, CurrentMode) = std::tie(size, mode); }

    std::vector<Resolution> Reported;
    QSize Size;
    FullScreenMode CurrentMode = FullScreenMode::Windowed;
};

/// One run of the game, open at its settings.
struct Launch : Tests::ToolkitScreen
{
    Launch()
    {
        // Runs before the rows are built, so that the frame rate controls start from an
        // initialized service.
        Services().Get<PerformanceService>().Initialize();
        Show(R"(
OrnateFrame {
    anchors.centerIn: parent; width: 760; height: 660; title: "Settings"
    Column {
        x: parent.inset; y: parent.contentTop; spacing: 4
        MusicSlider { id: music; width: 680 }
        SFXSlider { id: effects; width: 680 }
        LanguageSelector { width: 680 }
        SettingsToggle { id: hints; width: 680; prefKey: "hints"; text: "Hints" }
        DisplaySettings { width: 680 }
        FramerateSettings { width: 680 }
    }
})");
    }

    // The base class, which owns the services, is destroyed after this body, so `Prefs` still
    // refers to a live object here.
    ~Launch() { Prefs.Save(); }

    App::IPlayerPrefs& Prefs = Services().Get<App::IPlayerPrefs>();
    // Member initializers run in declaration order and before the constructor's body: `Prefs` must
    // stay above this line, and the audio service exists by the time `Show` creates the sliders.
    IAudioService& Audio = Services().Make<CvkAudioService, IAudioService>(
        Services().Get<App::CoroutineRunner>(), Services().Get<App::AssetBundleService>(), Prefs);
    ResolutionManager& Resolutions = Services().Get<ResolutionManager>();
    Subscription Ticking = Stage().Ticked.Subscribe([this] { Resolutions.Tick(); });
};
}

TEST(Settings, TakeEffectAndSurviveARestart)
{
    const Tests::TestApplication application;
    // `chosen` and `music` outlive the first launch, so that the second can be compared with it.
    QSize chosen;
    float music = 0;
    {
        Launch game;
        EXPECT_EQ(game.Stage().VSyncCount, 2);
        EXPECT_TRUE(game.Shows("30 FPS"));
        game.Screenshot("settings_rows");
        EXPECT_THAT(game.ClippedTexts(), IsEmpty());

        // One Down reaches the music slider, then two Left presses must together take off 0.2.
        music = game.Audio.CurrentMusicVolume() - 0.2f;
        game.Keys({Qt::Key_Down, Qt::Key_Left, Qt::Key_Left});
        EXPECT_NEAR(game.Audio.CurrentMusicVolume(), music, 1e-4);
        game.Click("hints");
        game.Click("vSync");
        game.Find<Selector>("framerate").Step(2);
        EXPECT_EQ(game.Stage().TargetFrameRate, 60);

        game.Find<Selector>("resolution").Step(1);
        game.Step(3);
        // Read back from the manager, not written as a fixed size, because the sizes on offer
        // depend on the display.
        chosen = game.Resolutions.StoredSize();
        EXPECT_EQ(game.Stage().Window().size(), chosen);
    }
    {
        Launch game;
        EXPECT_NEAR(game.Find<Slider>("music").value(), music, 1e-4);
        EXPECT_FALSE(game.Find<Toggle>("hints").isOn());
        EXPECT_EQ(game.Stage().VSyncCount, 0);
        EXPECT_EQ(game.Stage().TargetFrameRate, 60);
        EXPECT_EQ(game.Stage().Window().size(), chosen);
        // Leaves windowed mode, where the resolution can no longer be chosen; the third launch
        // must then open in full screen.
        game.Click("windowed");
        EXPECT_FALSE(game.Control("resolution").usable());
    }
    Launch game;
    game.Step(3);
    EXPECT_EQ(game.Stage().Window().windowStates(), Qt::WindowFullScreen);

    // Changes the window behind the settings' back: the toggle and the stored mode must follow it
    // within four steps.
    game.Stage().Window().setWindowStates(Qt::WindowNoState);
    game.Step(4);
    EXPECT_TRUE(game.Find<Toggle>("windowed").isOn());
    EXPECT_EQ(game.Prefs.GetInt("SelectedScreenMode"), 3);
}

TEST(ResolutionManager, OffersEachSizeOnceAndPicksAWindowOfTheScreensShape)
{
    Tests::ToolkitScreen screen;
    auto& runner = screen.Services().Get<App::CoroutineRunner>();
    auto& prefs = screen.Services().Get<App::IPlayerPrefs>();
    Monitor monitor;

    ResolutionManager unreported(runner, prefs, monitor);
    // With no reported list, the window is four fifths of the 2560x1440 screen: 2560 * 0.8 = 2048
    // and 1440 * 0.8 = 1152.
    EXPECT_EQ(unreported.SetScreenMode(FullScreenMode::Windowed).Size, QSize(2048, 1152));
    EXPECT_EQ(unreported.GetSupportedResolutions().size(), 65);
    EXPECT_EQ(unreported.GetSupportedResolutions().front().Size, QSize(5120, 2880));

    monitor.Reported = {{{1920, 1080}, 59}, {{1920, 1080}, 60}, {{1920, 1200}, 75}, {{800, 600}, 60}};
    ResolutionManager reported(runner, prefs, monitor);
    // 1920x1200 is larger but not 16:9, so 1920x1080 is the biggest reported size with the
    // screen's shape.
    EXPECT_EQ(reported.SetScreenMode(FullScreenMode::Windowed).Size, QSize(1920, 1080));
    // The two 1920x1080 entries merge into the one with the higher rate, 60. The native 2560x1440
    // was not reported, so it is added with a rate of 0.
    EXPECT_THAT(reported.GetSupportedResolutions(),
                ElementsAre(Resolution{{800, 600}, 60}, Resolution{{1920, 1080}, 60}, Resolution{{1920, 1200}, 75},
                            Resolution{{2560, 1440}, 0}));

    // Among these are text without numbers, a missing height, a negative width and a size far
    // beyond the screen; after each, the window must be 1920x1080.
    for (const char* damaged : {"", "wide", "1920x", "-5x9", "99999x99999"})
    {
        prefs.SetString("SelectedResolution", damaged);
        ResolutionManager restarted(runner, prefs, monitor);
        restarted.Initialize();
        restarted.Tick();
        EXPECT_EQ(monitor.Size, QSize(1920, 1080)) << damaged;
    }
}

TEST(Layout, APooledListReusesHidesAndAddsRows)
{
    Tests::ToolkitScreen screen;
    QQuickItem& list = screen.Show("Column {}");
    const Engine::Prefab row("Label {}");
    const auto number = [](QQuickItem& label, int index) { label.setProperty("text", index); };

    const auto first = UIUtils::InitPooledList(list, 0, 5, row, number);
    // Starting at row 2 with one entry leaves rows 0 and 1 alone, reuses row 2 with its index
    // counted from 0 again, and hides rows 3 and 4.
    EXPECT_EQ(UIUtils::InitPooledList(list, 2, 1, row, number).front(), first[2]);
    EXPECT_THAT(screen.Texts(), ElementsAre("0", "1", "0"));
    // The first hidden row is taken before a new one is made, so the list still has five children.
    EXPECT_EQ(&UIUtils::AddPooledListEntry(list, row), first[3]);
    EXPECT_EQ(list.childItems().size(), 5);
}

TEST(Layout, TheSafeAreaIsFollowedWhenItMovesAfterARotation)
{
    struct Notch : ISafeArea
    {
        QMarginsF Insets() const override { return Margins; }
        QMarginsF Margins{80, 0, 0, 0};
    };
    Tests::ToolkitScreen screen;
    Notch& notch = screen.Services().Make<Notch, ISafeArea>();
    const QQuickItem& area = screen.Show("SafeArea {}");
    EXPECT_EQ(Engine::StageRect(area), QRectF(80, 0, 1520, 900));

    App::ApplicationLifecycleService::OnDeviceOrientationChanged.Raise(App::ScreenInfo::LayoutOrientation::Horizontal);
    screen.Advance(0.3);
    // The margins change 0.3 seconds after the rotation was announced, so reading them once at the
    // event would miss the move. The inset goes from left to right, and the width stays 1600 - 80
    // = 1520.
    notch.Margins = {0, 0, 80, 0};
    screen.Advance(0.2);
    EXPECT_EQ(Engine::StageRect(area), QRectF(0, 0, 1520, 900));
}

TEST(Layout, AProductionBuildHidesWhatIsNotMeantForIt)
{
    Tests::ToolkitScreen screen;
    screen.Show(R"(
Item {
    DeveloperOnlyComponent { Label { text: "developers" } }
    EnvironmentSpecificComponent { environments: ["Staging"]; Label { text: "staging" } }
    PlatformSpecificComponent { environments: ["Linux", "MacOS"]; Label { text: "desktop" } }
})");
    EXPECT_THAT(screen.Texts(), ElementsAre("desktop"));
}

TEST(Effects, GrainShowsForTwoFramesRestsForOneAndWraps)
{
    Tests::ToolkitScreen screen;
    const QQuickItem& film = screen.Show("OldFilm { frameCount: 2; colourMode: OldFilmBase.White; CardGlow {} }");
    // Lines the count up with the first frame that shows grain 0, so the six steps below begin at
    // its second frame.
    screen.RunUntil([&] { return film.property("whiteFrame") == 0; });
    std::vector<int> shown;
    for (int frame = 0; frame < 6; ++frame)
    {
        screen.Step();
        shown.push_back(film.property("whiteFrame").toInt());
        EXPECT_EQ(film.property("blackFrame"), -1);
    }
    // Grain 0 ends, one frame rests at -1, grain 1 holds for two, another rests, and with a
    // `frameCount` of 2 the next is 0 again.
    EXPECT_THAT(shown, ElementsAre(0, -1, 1, 1, -1, 0));
}

TEST(TextHelpers, FindMissingSignsAndOccurrences)
{
    // A missing character is listed once for each time it occurs, and the `a` between the two is
    // left out.
    EXPECT_EQ(MissingCharacters(QFont("Linux Libertine O"), QString::fromStdU32String(U"\U0001F987a\U0001F987")),
              U"\U0001F987\U0001F987");
    // Occurrences count from 1: the dots are at 1 and 3, so the second is at 3, a third gives -1,
    // and asking for number 0 throws.
    EXPECT_EQ(IndexOfNth("a.b.c", ".", 2), 3);
    EXPECT_EQ(IndexOfNth("a.b.c", ".", 3), -1);
    EXPECT_ANY_THROW(IndexOfNth("a.b.c", ".", 0));
}

TEST(Thumbnail, IsShownOnlyWhenItIsAPicture)
{
    Tests::ToolkitScreen screen;
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer file;
    picture.save(&file, "PNG");
    const std::vector<std::uint8_t> bytes(file.data().begin(), file.data().end());

    const QQuickItem& image = screen.Show("Image {}", {{"source", ThumbnailUrl(bytes)}});
    // The item takes the picture's width of 32 once it has loaded, which shows that the URL
    // carried a readable image.
    screen.RunUntil([&] { return image.width() == 32; });
    EXPECT_TRUE(ThumbnailUrl({}).isEmpty());
    EXPECT_TRUE(ThumbnailUrl(std::vector<std::uint8_t>(64, 7)).isEmpty());
}
}
