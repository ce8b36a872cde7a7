/*
 * Plays sounds through the real mixer and judges them by the samples that SDL's disk driver writes
 * to a file. A test launches the service, triggers a sound and takes the peak of what was written
 * from then on; where it matters just which groups play, the dummy driver does. The driver is
 * chosen through environment variables, which hold for the whole process, so they are set before
 * the mixer opens and the fixture goes back to the dummy at its end.
 */
#include "app/services/asset_bundle_service.h"
#include "runtime/files.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"
#include "ui_toolkit/audio/audio_manager.h"
#include "ui_toolkit/audio/audio_service.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Crovask::Tests
{
namespace
{
using namespace UI;

/// The mixer writes to a file in place of a sound card.
class Audio : public testing::Test
{
protected:
    Audio() { AddAppServices(screen.Services()); }
    ~Audio() override { qputenv("SDL_AUDIODRIVER", "dummy"); }

    /// With no driver named, the mixer finds its own, as in a player's game.
    CvkAudioService& Launch(const char* driver = "disk")
    {
        if (driver)
            qputenv("SDL_AUDIODRIVER", driver);
        else
            qunsetenv("SDL_AUDIODRIVER");
        qputenv("SDL_DISKAUDIOFILE", output.c_str());
        Engine::Services& services = screen.Services();
        auto& audio = services.Make<CvkAudioService, IAudioService>(services.Get<App::CoroutineRunner>(),
                                                                    services.Get<App::AssetBundleService>(),
                                                                    services.Get<App::IPlayerPrefs>());
        audio.Initialize();
        screen.Await(audio.Ready());
        return audio;
    }

    /// Waits for that much sound to be written, and gives where it begins.
    std::size_t Record(double seconds) const
    {
        // Four bytes are one frame of two 16-bit samples. Rounding down to a whole frame keeps the
        // later reading aligned: a size of 1003 gives 1000. For 0.4 s the loop waits for 17,640
        // frames, or 70,560 bytes.
        const std::size_t start = std::filesystem::file_size(output) / 4 * 4;
        QElapsedTimer waited;
        waited.start();
        while (std::filesystem::file_size(output) < start + static_cast<std::size_t>(seconds * 44100) * 4)
        {
            if (waited.elapsed() > 20'000)
            {
                ADD_FAILURE() << "The mixer wrote too little in 20 s";
                break;
            }
            QThread::msleep(5);
        }
        return start;
    }

    /// The loudest sample from the start of `play` on, once what was mixed earlier has drained.
    int PeakOf(const std::function<void()>& play, double seconds = 0.4) const
    {
        // The first wait lets sound mixed before the call reach the file. Record(0) then returns
        // at once and just marks the position.
        Record(0.15);
        const std::size_t start = Record(0);
        play();
        Record(seconds);
        const std::string bytes = ReadFile(output).substr(start);
        // The mixer may be in the middle of a write, so an odd last byte is dropped by the
        // division and not copied.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        // The comparison is done in int, where the magnitude of -32768 still fits.
        return std::abs(*std::ranges::max_element(samples, {}, [](int sample) { return std::abs(sample); }));
    }

    // The order matters: the output path is built from the folder, and on destruction the screen
    // goes first and the folder with the file last.
    TempFolder folder;
    std::filesystem::path output = folder.Path() / "heard.raw";
    Screen screen;
};

TEST_F(Audio, AGroupIsHeardAtTheChosenVolumeAndNotInTheBackground)
{
    CvkAudioService& audio = Launch();
    const auto click = [] { PlaySound("click"); };
    // Silence has to be exactly zero here, or the later checks for zero would mean nothing.
    EXPECT_EQ(PeakOf([] {}), 0);

    const int atDefault = PeakOf(click);
    audio.SetSFXVolume(0.9f);
    const int unchanged = PeakOf(click);
    EXPECT_GT(unchanged, 8000);
    // The ratio of the peaks in decibels: -17.75 dB means that the click at the default volume has
    // about 0.13 times the amplitude it has at 0.9.
    EXPECT_NEAR(20 * std::log10(1.0 * atDefault / unchanged), -17.75, 0.1);
    EXPECT_EQ(screen.Services().Get<App::IPlayerPrefs>().GetFloat("sfx_volume"), 0.9f);

    audio.OnSuspend();
    EXPECT_EQ(PeakOf(click), 0);
    audio.OnResume();
    // Resuming must bring back the very same peak, so the chosen volume survives the suspension.
    EXPECT_EQ(PeakOf(click), unchanged);
    audio.SetSFXVolume(0);
    EXPECT_EQ(PeakOf(click), 0);
}

TEST_F(Audio, AScenesMusicPlaysUntilThePlayerLeavesOrTurnsItDown)
{
    CvkAudioService& audio = Launch();
    screen.Show(R"(ScenePlaylist { playlistName: "menu" })");
    EXPECT_GT(PeakOf([&] { audio.Tick(); }, 1), 500);

    audio.OnSuspend();
    // A tick while suspended must not bring the music back. The resume below has to do so without
    // a tick.
    EXPECT_EQ(PeakOf([&] { audio.Tick(); }), 0);
    EXPECT_GT(PeakOf([&] { audio.OnResume(); }), 500);
    audio.SetMusicVolume(0);
    EXPECT_EQ(PeakOf([] {}), 0);
}

TEST_F(Audio, ControlsAndTimelinesPlayTheirGroups)
{
    // No samples are needed, just which groups are playing.
    Launch("dummy");
    screen.Show(R"(Item {
        Director { id: director; Timeline { name: "Voyage"; duration: 1
            SoundGroupClip { soundGroup: "ambient_day"; start: 0.2; duration: 0.3; fadeOutAtClipEnd: true }
            SoundGroupClip { soundGroup: "ambient_sea"; start: 0.2; duration: 0.3 } } }
        Selectable { id: dead; width: 50; height: 50; interactable: false
            SelectableAudioController { soundGroup: "ambient_castle" } }
        Selectable { id: sail; x: 100; width: 50; height: 50; onClicked: director.Play("Voyage")
            SelectableAudioController { soundGroup: "ambient_port" } } })");
    const auto playing = [] {
        std::string groups;
        // The order of this list fixes the order in the result, whichever group started first.
        for (const std::string place : {"day", "sea", "castle", "port"})
            groups += IsSoundGroupPlaying("ambient_" + place) ? place + " " : "";
        return groups;
    };
    // The mixer fades a sound out on its own thread and clock, which a busy machine may keep waiting.
    const auto fadesTo = [&](const std::string& groups) {
        // Waits at most 2 s and returns the last state either way, so a failed expectation shows
        // what was still playing.
        for (int wait = 0; wait < 200 && playing() != groups; ++wait)
            QThread::msleep(10);
        return playing();
    };

    // The first click hits a control that is not interactable, so "castle" must stay out of the
    // result.
    screen.Click("dead");
    screen.Click("sail");
    EXPECT_EQ(playing(), "port ");
    screen.Advance(0.3);
    EXPECT_EQ(playing(), "day sea port ");
    // The clips run from 0.2 to 0.5 s. At 0.7 s the day has faded out at its clip's end, while the
    // sea, without that flag, plays on.
    screen.Advance(0.4);
    EXPECT_EQ(fadesTo("sea port "), "sea port ");
    // At 1.2 s the timeline of 1 s is over and the sea ends with it. The port was started by the
    // click and does not depend on the timeline.
    screen.Advance(0.5);
    EXPECT_EQ(fadesTo("port "), "port ");
}

TEST_F(Audio, WithoutADeviceTheGameIsSilentAndKeepsItsVolumes)
{
    // Launch waits for Ready, so an audio service that finds no driver must still become ready.
    CvkAudioService& audio = Launch("none-such");
    PlaySound("click");
    audio.PlayPlaylist("menu");
    audio.SetMusicVolume(0.25f);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_EQ(audio.CurrentMusicVolume(), 0.25f);
}
}

TEST_F(Audio, ASoundThatCannotBeReadFailsWhenTheSoundsAreTakenAndNothingPlays)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    const auto& assets = screen.Services().Get<App::AssetBundleService>();
    screen.Await(assets.Ready());
    const std::filesystem::path sounds = folder.Path() / "audio";
    // This write comes first because it also creates the folder, which copy_file would not do.
    WriteFileSafely(sounds / "sounds.json", R"({"Groups": {"click": {}, "broken": {}}, "Playlists": {}})");
    std::filesystem::copy_file(assets.FindAsset("audio", "click.ogg").value(), sounds / "click.ogg");
    WriteFileSafely(sounds / "broken.ogg", "no sound at all");

    std::unique_ptr<AudioManager> manager = AudioManager::Open(sounds);
    ASSERT_NE(manager, nullptr);
    // The sounds are read on another thread: taken on this one, the failure comes with them.
    const auto takeSounds = [&] {
        for (int wait = 0; wait < 2000 && !manager->SoundsReady(); ++wait)
            QThread::msleep(10);
    };
    EXPECT_THAT(takeSounds, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("broken.ogg")));
    // The failure is thrown once. After that the manager just stays unready, and the intact click
    // is not playable either.
    EXPECT_FALSE(manager->SoundsReady());
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    PlaySound("click");
    EXPECT_FALSE(IsSoundGroupPlaying("click"));
}

TEST_F(Audio, AMachineWithoutSoundSaysSoInOneLineAndNotInTheSoundLibrarysWords)
{
    // What reaches the terminal while the mixer looks for a device.
    const std::filesystem::path terminal = folder.Path() / "terminal.txt";
    // Flushed on both sides of the switch, so that earlier text stays out of the file and text
    // from the launch does not miss it.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int file = open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirecting the descriptor itself also catches what a C library prints past the game's log.
    // The copy in `kept` is the way back to the terminal.
    dup2(file, STDERR_FILENO);
    close(file);
    const LogCapture log;
    Launch(nullptr);
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);

    EXPECT_EQ(ReadFile(terminal), "");
    // Either kind of machine passes: without a device there must be exactly one line, with one
    // there must be none.
    if (AudioManager::Instance() == nullptr)
        EXPECT_THAT(log.Lines, testing::ElementsAre(testing::HasSubstr("No sound device")));
    else
        EXPECT_THAT(log.Lines, testing::IsEmpty()) << "a machine with sound";
}
}
