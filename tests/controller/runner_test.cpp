/*
 * Checks what surrounds the rules of a game: when it is saved, who may refuse an action, when the
 * view is mounted and how the game ends. Most tests take a record made by GameAfterPlacement, hand
 * it to a TestGame's Runner and step until the replay gives way to live play; the others use a
 * Scenario. MemorySaves stands in for the disk, and its file names end in the number of log
 * entries, so a name such as slot#6 shows how far the saved game had come.
 */
#include "actions/actions.h"
#include "support/memory_saves.h"
#include "support/scenario.h"
#include "support/test_game.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::Key;

// The count is taken before the scripted routine runs, so each call counts even if the routine is
// never finished.
struct CountingView : ScriptedView
{
    Task<> MountRoutine(GameState& state, GameController& controller) override
    {
        ++Mounts;
        return ScriptedView::MountRoutine(state, controller);
    }

    int Mounts = 0;
};

// Placement alone leaves five entries in the log, which is why replaying this record yields slot#5
// and one more action slot#6.
PersistentGameState GameAfterPlacement()
{
    return Scenario().Record();
}

// The manual save has no slot name, so #5 is untouched by the autosaves. The pass that meets a
// full disk leaves slot#6 in place; the next one succeeds with eight entries, and slot#8 replaces
// it.
TEST(Autosave, KeepsOneFileBesideTheManualSavesAndSurvivesAFailedWrite)
{
    MemorySaves saves;
    Scenario game({.Services = saves.InSlot()});
    game.Runner().SaveManually();
    game.Play(PassAction{0});
    EXPECT_THAT(saves.Files, ElementsAre(Key("#5"), Key("slot#6")));

    saves.IsFull = true;
    game.Play(PassAction{1});
    EXPECT_THAT(saves.Files, ElementsAre(Key("#5"), Key("slot#6")));
    saves.IsFull = false;
    game.Play(PassAction{2});
    EXPECT_THAT(saves.Files, ElementsAre(Key("#5"), Key("slot#8")));
}

// The resumed file goes once slot#5 has been written and stays if that write fails. In the last
// case both names are the same, so removing the resumed file must not remove its successor.
TEST(Autosave, ReplacesTheResumedSaveOnlyOnceItHasASuccessor)
{
    struct Case
    {
        const char* Resumed;
        bool DiskIsFull;
        const char* Left;
    };
    for (const Case test : {Case{"old", false, "slot#5"}, Case{"old", true, "old"}, Case{"slot#5", false, "slot#5"}})
    {
        const PersistentGameState record = GameAfterPlacement();
        MemorySaves saves;
        // Indexing creates an empty file under that name. Its content does not matter, since the
        // runner is given the record itself.
        saves.Files[test.Resumed];
        saves.IsFull = test.DiskIsFull;
        TestGame game(TestContent(), NullUIDelegate::Instance(), saves.InSlot());
        game.Runner.Run(record, {.ResumedSave = test.Resumed});
        game.StepUntil([&] { return !game.Runner.IsReplaying(); });
        EXPECT_THAT(saves.Files, ElementsAre(Key(test.Left)));
    }
}

// No frame is stepped between the action and the end of the block, so the save has to be there
// without one. The saves are declared outside the block because they must outlive the game.
TEST(Autosave, IsWrittenBeforeTheGameIsTornDown)
{
    const PersistentGameState record = GameAfterPlacement();
    MemorySaves saves;
    {
        TestGame game(TestContent(), NullUIDelegate::Instance(), saves.InSlot());
        game.Runner.Run(record);
        game.StepUntil([&] { return !game.Runner.IsReplaying(); });
        EXPECT_TRUE(game.Runner.Controller().EnqueueAction(PassAction{0}).Result());
    }
    EXPECT_THAT(saves.Files, ElementsAre(Key("slot#6")));
}

// A pass does not answer the placement question, so it throws, and the file left behind is the one
// with no entries.
TEST(Autosave, NeverHoldsTheAnswerThatBrokeTheGame)
{
    MemorySaves saves;
    Scenario game({.PlacesPieces = false, .Services = saves.InSlot()});
    EXPECT_THROW(game.Answer(PassAction{0}), CorruptLogError);
    EXPECT_THAT(saves.Files, ElementsAre(Key("slot#0")));
}

// Five placements, the influence action and the closing marker make seven entries. The autosave in
// the slot is gone and only the record under the scenario's name is left.
TEST(Autosave, GoesWithTheFinishedGameWhoseRecordADevelopmentBuildKeeps)
{
    MemorySaves saves;
    GameServices services = saves.InSlot();
    services.ShouldSaveDevGame = true;
    Scenario game({.Services = services});
    game.Play(UpdateInfluenceAction{13}).StepFrames(2);
    EXPECT_THAT(saves.Files, ElementsAre(Key("scenario#7")));
}

TEST(Tutorial, IsAskedBeforeTheStatisticsAndIsNeverSaved)
{
    // Refuses each action and counts how often it was asked. A count of 1 after the replay
    // therefore also shows that the replayed entries did not pass through it.
    struct Gate : IGameObserver
    {
        void Init(GameState&, GameController&) override {}
        void ProcessAction(const IGameAction&) override {}

        Task<bool> CanQueueAction(ActionPtr) override
        {
            ++Asked;
            return Task<bool>::FromResult(false);
        }

        int Asked = 0;
    };
    // In a tutorial the refusal comes before the statistics are reached, so their count stays 0.
    // In a local game only the statistics are asked, and the autosave of the hand-over exists.
    for (const bool isTutorial : {true, false})
    {
        PersistentGameState record = GameAfterPlacement();
        record.Config.GameType = isTutorial ? GameConfig::eGameType::Tutorial : GameConfig::eGameType::Local;
        MemorySaves saves;
        Gate statistics;
        Gate tutorial;
        TestGame game(TestContent(), NullUIDelegate::Instance(),
                      {.Saves = &saves, .Statistics = &statistics, .Tutorial = &tutorial, .CurrentSlot = "slot"});
        game.Runner.Run(record);
        game.StepUntil([&] { return !game.Runner.IsReplaying(); });

        EXPECT_FALSE(game.Runner.Controller().EnqueueAction(PassAction{0}).Result());
        EXPECT_EQ(tutorial.Asked, isTutorial ? 1 : 0);
        EXPECT_EQ(statistics.Asked, isTutorial ? 0 : 1);
        EXPECT_EQ(saves.Files.empty(), isTutorial);
    }
}

// A fast load mounts the view once, when replay turns into live play. A shown replay needs it from
// the beginning as well, which makes two.
TEST(Runner, MountsTheLiveViewAtTheHandOverAndAlsoAtTheStartOfAShownReplay)
{
    for (const bool fast : {true, false})
    {
        const PersistentGameState record = GameAfterPlacement();
        CountingView view;
        TestGame game(TestContent(), view);
        game.Runner.Run(record, {.LoadFast = fast});
        game.StepUntil([&] { return !game.Runner.IsReplaying(); });
        EXPECT_EQ(view.Mounts, fast ? 1 : 2);
    }
}

// The Quit case leaves by request, while the Complete case injects influence 13 and lets the game
// reach its own end. The listener is in place before Run, so an early or repeated announcement
// would be counted.
TEST(Runner, AnnouncesTheEndOnceHoweverTheGameIsLeft)
{
    for (const auto mode : {GameEvents::ExitMode::Quit, GameEvents::ExitMode::Complete})
    {
        const PersistentGameState record = GameAfterPlacement();
        TestGame game;
        int ends = 0;
        const Subscription listening = GameEvents::End.Subscribe([&] { ++ends; });
        game.Runner.Run(record);
        game.StepUntil([&] { return !game.Runner.IsReplaying(); });
        if (mode == GameEvents::ExitMode::Quit)
            GameEvents::RequestGameExit(mode);
        else
            EXPECT_TRUE(game.Runner.InjectActionIntoGameController(std::make_shared<UpdateInfluenceAction>(13)));
        game.StepToEnd();
        EXPECT_EQ(game.LeftBy, mode);
        EXPECT_EQ(ends, 1);
    }
}

// The accepted edit takes effect at once. The trade request then leaves seat 0 with an open
// question, and the same edit is refused.
TEST(Runner, TakesADebugEditOnlyBetweenTwoTurns)
{
    Scenario game;
    const auto inject = [&] {
        return game.Runner().InjectActionIntoGameController(std::make_shared<UpdateInfluenceAction>(1));
    };
    EXPECT_TRUE(inject());
    EXPECT_EQ(game.State().Influence, 1);
    game.Play(TradeRequestAction{2, 0, true});
    EXPECT_FALSE(inject());
}

// A public build ignores the switch and Morvane stays human; a private one changes the seat.
// Reloading works in both and names slot#5, the autosave of the five-entry record.
TEST(Runner, ReloadsTheLastAutosaveAndSwitchesSeatsOnlyInPrivate)
{
    for (const bool isPublic : {true, false})
    {
        const PersistentGameState record = GameAfterPlacement();
        MemorySaves saves;
        TestGame game(TestContent(), NullUIDelegate::Instance(),
                      {.Saves = &saves, .CurrentSlot = "slot", .IsPublicBuild = isPublic});
        game.Runner.Run(record);
        game.StepUntil([&] { return !game.Runner.IsReplaying(); });
        game.Runner.SwitchPlayerTypes({MorvaneSeat});
        EXPECT_EQ(game.Runner.State().MorvanePlayer().IsHuman(), isPublic);
        game.Runner.ReloadGame();
        EXPECT_EQ(game.Reloaded, "slot#5");
    }
}
}
}
