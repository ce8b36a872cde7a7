/*
 * Changes scenes behind a curtain scene whose timeline controls the swap, and checks which scenes
 * are loaded, and in which order, at each stage. A change is described as data and started with
 * LoadScene(); the frames that the test then steps through carry it out. Every test begins with
 * "Hall" on the screen.
 */
#include "app/scene_loading/timeline_scene_loader.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"
#include "support/test_folders.h"

namespace Crovask::TimelineSceneLoading
{
namespace
{
using testing::ElementsAre;
using Until = LoadSceneData::Until;

class SceneChange : public testing::Test
{
protected:
    // Types are registered with QML for the whole process, so once for the suite is enough.
    static void SetUpTestSuite()
    {
        // Hall and Crypt share one file and differ only in name. The first entry spells out
        // std::pair because the type of the list is deduced from it.
        for (const auto& [name, file] : {std::pair{"Hall", "Room.qml"},
                                         {"Crypt", "Room.qml"},
                                         {"Curtain", "Curtain.qml"},
                                         {"TornCurtain", "TornCurtain.qml"}})
            qmlRegisterType(QUrl::fromLocalFile((Tests::TestDataFolder() / "scenes" / file).c_str()), "Crovask.App", 1,
                            0, name);
    }

    static LoadSceneData To(const char* scene, Until until = Until::Loaded, const char* curtain = "Curtain")
    {
        LoadSceneData change = LoadSceneData::To(scene, until);
        change.LoadingScreenAnimationScenes = {SceneGroup::Everywhere(curtain)};
        return change;
    }

    void Perform(const LoadSceneData& change)
    {
        change.LoadScene();
        // Looks for this one name, so a change with another loading screen would not be waited
        // for.
        screen.RunUntil([&] { return !scenes.Find("Curtain"); });
        screen.Step();
    }

    std::vector<std::string> Loaded() const
    {
        std::vector<std::string> names;
        for (const Engine::Scene* scene : scenes.Loaded())
            names.push_back(scene->Name().toStdString());
        return names;
    }

    Tests::Screen screen;
    Engine::SceneManager& scenes = screen.Stage().Scenes();
    // Turns null when the scene is destroyed, which tells the original Hall from another scene of
    // that name.
    QPointer<Engine::Scene> hall = &screen.Load("Hall");
};

TEST_F(SceneChange, TheCurtainHoldsUntilTheNewSceneIsMounted)
{
    To("Crypt", Until::Mounted).LoadScene();
    screen.RunUntil([&] { return scenes.Find("Crypt"); });
    EXPECT_FALSE(hall);

    screen.Advance(5);
    EXPECT_THAT(Loaded(), ElementsAre("Curtain", "Crypt"));
    // Five seconds have passed, but the timeline stands at 0.2 until it hears that the scene is
    // mounted. Another 0.2 seconds then see the curtain off.
    EXPECT_NEAR(screen.Find<TimelineSceneLoader>().Time(), 0.2, 1e-6);

    TimelineSceneLoader::OnSceneMounted(*scenes.Find("Crypt"));
    screen.Advance(0.2);
    EXPECT_THAT(Loaded(), ElementsAre("Crypt"));
    EXPECT_EQ(scenes.ActiveScene(), scenes.Find("Crypt"));
}

TEST_F(SceneChange, OneLongFrameOverTheWholeTimelineStillSwaps)
{
    To("Crypt").LoadScene();
    // One frame jumps past both the start and the end of the control clip, and the swap must not
    // be missed.
    screen.StepBy(Seconds(1));
    screen.Advance(2);
    EXPECT_THAT(Loaded(), ElementsAre("Crypt"));
}

TEST_F(SceneChange, EachExceptionKeepsOneSceneAndTheCameraSceneLoadsLast)
{
    // With the one from the fixture there are now three. Two exceptions of the same name save two
    // of them, and the third is unloaded.
    screen.Load("Hall");
    screen.Load("Hall");
    LoadSceneData change = To("Crypt");
    change.UnloadExceptions = {SceneGroup::Everywhere("Hall"), SceneGroup::Everywhere("Hall")};
    // Listed after Crypt but loaded before it: the first scene in the list comes last.
    change.ScenesToLoad.push_back(SceneGroup::Everywhere("TornCurtain"));
    Perform(change);
    EXPECT_THAT(Loaded(), ElementsAre("Hall", "Hall", "TornCurtain", "Crypt"));
}

TEST_F(SceneChange, OneThatCannotBeMadeIsLoggedAndLeavesTheScreenAsItWas)
{
    LoadSceneData noCurtain = To("Crypt");
    noCurtain.LoadingScreenAnimationScenes.clear();
    LoadSceneData nowhere = To("Crypt");
    nowhere.ScenesToLoad.clear();
    // Each case fails for a different reason, from a missing curtain to a scene type that was
    // never registered. They run on the same screen, so the Hall has to survive all of them in
    // turn.
    const std::pair<LoadSceneData, const char*> cases[] = {
        {noCurtain, "contains no loading screen scenes"},
        {To("Crypt", Until::Loaded, ""), "loading screen scene 1 current device has not been set"},
        {To("Hall", Until::Loaded, "Crypt"), "does not have an object with a scene control clip"},
        {To("Crypt", Until::Loaded, "TornCurtain"), "cannot be more than one SceneControlTrack"},
        {nowhere, "contains no scenes to load"},
        {To("Attic"), "Attic is not a type"},
    };
    for (const auto& [change, complaint] : cases)
    {
        // A fresh capture for each case, so a complaint from an earlier one cannot satisfy the
        // check.
        Tests::LogCapture log;
        change.LoadScene();
        screen.Advance(1);
        EXPECT_TRUE(log.Contains(complaint)) << complaint;
        EXPECT_THAT(Loaded(), ElementsAre("Hall"));
        EXPECT_TRUE(hall);
    }
}

TEST_F(SceneChange, AHundredSwapsLeaveNothingBehind)
{
    const auto objects = [&] { return screen.Stage().Root().findChildren<QObject*>().size(); };
    const qsizetype before = objects();
    // Starts with Crypt, since the Hall is already there, and the last swap, number 99, leads back
    // to the Hall. Only then are the two object counts comparable.
    for (int swap = 0; swap < 100; ++swap)
        Perform(To(swap % 2 == 0 ? "Crypt" : "Hall"));
    EXPECT_THAT(Loaded(), ElementsAre("Hall"));
    EXPECT_EQ(objects(), before);
}
}
}
