/*
 * Checks how saves reach the disk, replace one another and are listed, both with room on the disk
 * and with a full one. The fixture owns the save service, and games receive it through InSlot3().
 * PassAndSave() takes one action through its autosave and Tick(), and Files() then shows what the
 * folder holds. The last test reads saves on a second thread, held back by a semaphore, and
 * compares the result with a reading done at once.
 */
#include "actions/turn/turn_actions.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/screens/load/save_slots.h"
#include "runtime/files.h"
#include "support/app/test_application.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/scenario.h"
#include "support/screen/screen.h"
#include "support/test_game.h"

#include <atomic>
#include <semaphore>
#include <thread>

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using testing::ElementsAre;
using testing::MatchesRegex;

class Saves : public testing::Test
{
protected:
    Saves()
    {
        AddAppServices(screen.Services());
        // The supplier copies the member each time it is called, so a test can set the picture in
        // mid-game. Until then it is a null image, and saves have an empty thumbnail.
        saves.emplace([this] { return picture; });
    }

    // GetSlot() brings its own slash and is empty for a file outside the slots, so the results
    // look like "3/name.cvk" or "b.cvk" and can be appended to the saves folder.
    std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        for (const App::SaveFileInfo& file : saves->GetAvailableSaves(saves->LocalSavesDataPath()))
            names.push_back(saves->GetSlot(file) + file.Name());
        return names;
    }

    ScenarioOptions InSlot3()
    {
        return {.Services{.Saves = &*saves, .CurrentSlot = "3"}, .HostFrame = [this] { screen.Step(); }};
    }

    /// One more action, and its autosave. Gives the length of the log.
    std::string PassAndSave(Scenario& game, int seat)
    {
        game.Play(PassAction(seat));
        screen.Step();
        // Called for its effect alone, as the list is dropped, and placed between the frame after
        // the action and Tick().
        Files();
        saves->Tick();
        return std::to_string(game.Record().ActionLog.Size());
    }

    Screen screen;
    QImage picture;
    std::optional<CvkSaveGameUtils> saves;
};

TEST_F(Saves, ASlotHoldsTheNewestSaveAloneWithOrWithoutAPicture)
{
    Scenario game(InSlot3());
    PassAndSave(game, 0);
    // A fragment of the name is enough for LoadGame(): "20" finds the only save, while "temp"
    // below matches nothing and throws.
    EXPECT_THAT(saves->LoadGame("20", saves->LocalSavesDataPath()).Thumbnail, ElementsAre());

    picture = QImage(1920, 1080, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const std::string length = PassAndSave(game, 1);
    // The name ends in the length of the log, which tells the second save from the first. An
    // assertion, because Files()[0] is indexed next.
    ASSERT_THAT(Files(), ElementsAre(MatchesRegex("3/[-0-9]{19}\\.[0-9]{3}#" + length + "\\.cvk")));

    const PersistentGameState loaded = saves->LoadGame(Files()[0], saves->LocalSavesDataPath());
    EXPECT_EQ(std::to_string(loaded.ActionLog.Size()), length);
    EXPECT_EQ(QImage::fromData(loaded.Thumbnail.data(), std::ssize(loaded.Thumbnail)).size(), QSize(480, 270));
    EXPECT_THROW(saves->LoadGame("temp", saves->LocalSavesDataPath()), std::runtime_error);
}

TEST_F(Saves, EveryFolderOfSavesLiesInsideTheDataFolder)
{
    const std::filesystem::path data = App::Application::Current().PersistentDataPath;
    for (const std::filesystem::path& folder : {saves->LocalSavesDataPath(), saves->SoakSavesDataPath()})
    {
        // Normalising resolves any ".." in the text of the path, so a folder that climbs out of
        // the data folder is caught; the file need not exist.
        const App::SaveFileInfo file{(folder / "1.cvk").lexically_normal()};
        EXPECT_NE(file.RelativePathFrom(data), std::nullopt) << folder;
    }
}

// Two saves fail in a row, but SaveFailed fires once and the old file stays. The next save that
// succeeds holds the whole log, including the passes that never reached the disk.
TEST_F(Saves, AFullDiskIsReportedOnceAndCostsNoSave)
{
    int reports = 0;
    const Subscription listening = saves->SaveFailed.Subscribe([&] { ++reports; });
    Scenario game(InSlot3());
    PassAndSave(game, 0);
    const std::vector<std::string> before = Files();
    {
        const FullDisk full;
        PassAndSave(game, 1);
        PassAndSave(game, 2);
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Files(), before);

    const std::string length = PassAndSave(game, 3);
    EXPECT_THAT(Files(), ElementsAre(testing::EndsWith("#" + length + ".cvk")));
}

TEST_F(Saves, AGameThatEndsOnAFullDiskStillFreesItsSlot)
{
    Scenario game(InSlot3());
    PassAndSave(game, 0);
    {
        const FullDisk full;
        PassAndSave(game, 1);
        // With influence at its maximum the next pass ends the game, and the slot's save must go
        // even though nothing can be written.
        game.Influence(GameConfig::MAX_INFLUENCE);
        game.Play(PassAction(2));
        screen.RunUntil([&] { return !game.Runner().IsRunning(); });
        Files();
    }
    EXPECT_THAT(Files(), ElementsAre());
}

// Until a newer save is written, the resumed file is the game's only one on disk. It must stay
// while the disk is full; the save after the next action then takes its place, so there is one
// file both times but under another name.
TEST_F(Saves, AResumedSaveGoesOnlyOnceTheGamesNextSaveIsOnDisk)
{
    std::string record;
    {
        Scenario game(InSlot3());
        PassAndSave(game, 0);
        record = game.Record().ToJson();
        game.Finish();
    }
    const std::vector<std::string> before = Files();
    ASSERT_EQ(before.size(), 1u);

    TestGame resumed(TestContent(), NullUIDelegate::Instance(), InSlot3().Services, 1, [this] { screen.Step(); });
    {
        const FullDisk full;
        resumed.Runner.Run(PersistentGameState::FromJson(record),
                           {.ResumedSave = saves->LocalSavesDataPath() / before[0]});
        resumed.StepUntil([&] { return !resumed.Runner.IsReplaying(); });
        screen.Step(2);
        Files();
        saves->Tick();
    }
    EXPECT_EQ(Files(), before);

    resumed.Runner.Controller().EnqueueAction(std::make_shared<PassAction>(1)).Forget();
    screen.Step(10);
    const std::vector<std::string> after = Files();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0], before[0]);
}

// Both files hold the same broken text, so the name decides: the .tmp draft is passed over, and
// the .cvk file is listed all the same.
TEST_F(Saves, TheDraftOfAWriteThatWasKilledIsNoSave)
{
    WriteFileSafely(saves->LocalSavesDataPath() / "0/a.cvk.tmp", "{");
    WriteFileSafely(saves->LocalSavesDataPath() / "b.cvk", "{");
    EXPECT_THAT(Files(), ElementsAre("b.cvk"));
}

/// What the load dialog lists as the saves come in, one at a time, from a reader that the test lets go of.
TEST_F(Saves, ReadingOnAThreadOfItsOwnHandsTheGamesOverNewestFirstAndEndsWithTheListOfAReadingAtOnce)
{
    // The seed ties saves to one game: the two with seed 5 become one entry although their IDs
    // differ. The IDs let the test tell the entries apart.
    const auto game = [](const std::string& name, int seed) {
        Core::PersistentGameState state{.Config = Core::GameConfig::DefaultConfig()};
        state.Config.GameID = name;
        state.Config.Seed = seed;
        return state.ToJson();
    };
    const std::filesystem::path folder = saves->LocalSavesDataPath();
    WriteFileSafely(folder / "0/1.cvk", game("Oldest", 1));
    WriteFileSafely(folder / "3/3.cvk", game("Before the crash", 5));
    WriteFileSafely(folder / "3/4.cvk", game("After the crash", 5));
    WriteFileSafely(folder / "3/5.cvk", "{");

    // Starts at zero, so the reader blocks in its first read until a release. The four files need
    // the four permits given below, one and then three.
    std::counting_semaphore<8> letGo(0);
    std::atomic<bool> readHere = false;
    const std::thread::id here = std::this_thread::get_id();
    const auto read = [&](const App::SaveFileInfo& file) {
        letGo.acquire();
        readHere = readHere || std::this_thread::get_id() == here;
        return saves->LoadGame(saves->GetSlot(file) + file.Name(), folder);
    };
    const LogCapture log;
    GamesInProgress games;
    // Declared after the semaphore, the flag and the function that the reader uses, so it is
    // destroyed before them.
    SaveReading reading(*saves, read);
    EXPECT_FALSE(reading.TakeInto(games));

    // The newest is broken: it is warned of only as it is taken, on this thread.
    letGo.release();
    reading.AwaitFirst();
    EXPECT_FALSE(log.Contains("3/5.cvk"));
    EXPECT_FALSE(reading.TakeInto(games));
    EXPECT_TRUE(log.Contains("3/5.cvk is bad"));
    EXPECT_THAT(games.Listed(), testing::IsEmpty());
    letGo.release(3);
    reading.AwaitAll();
    EXPECT_TRUE(reading.TakeInto(games));

    // This reading does not go through the function above and needs no permit.
    const std::vector<GameInProgress> atOnce = ListGamesInProgress(*saves);
    ASSERT_EQ(games.Listed().size(), atOnce.size());
    for (std::size_t index = 0; index < atOnce.size(); ++index)
    {
        EXPECT_EQ(games.Listed()[index].State.Config.GameID, atOnce[index].State.Config.GameID);
        EXPECT_EQ(games.Listed()[index].File, atOnce[index].File);
        EXPECT_EQ(games.Listed()[index].Superseded, atOnce[index].Superseded);
    }
    // The save from after the crash leads the list and names the older one of the same game as
    // superseded; the broken 3/5.cvk has no part in it.
    EXPECT_EQ(games.Listed().at(0).Superseded, std::vector{App::SaveFileInfo{folder / "3/3.cvk"}});
    EXPECT_FALSE(readHere);
}
}
}
