#include "app/storage/storage.h"
#include "dialogs/combat/combat_board_ui.h"
#include "dialogs/framework/animated_dialog.h"
#include "engine/selection/selectable.h"
#include "engine/selection/selection.h"
#include "engine/view/pan_zoom_camera.h"
#include "game_screen/cards/card_template.h"
#include "game_screen/figures/character_animation_controller.h"
#include "game_screen/hud/character/player_hud.h"
#include "game_screen/hud/game_hud.h"
#include "game_screen/map/labels/map_node_labels.h"
#include "game_screen/map/picking/map_selectables.h"
#include "game_screen/map/pieces/map_piece.h"
#include "local_player/random_player.h"
#include "local_player/scene/game_scene.h"
#include "local_player/tutorial/interactive_guide.h"
#include "local_player/tutorial/lesson_library.h"
#include "local_player/tutorial/tutorial_progress.h"
#include "local_player/tutorial/tutorial_resume_message.h"
#include "runtime/files.h"
#include "state/log_markers.h"
#include "support/game_table.h"
#include "ui_toolkit/controls/control.h"

#include <array>

namespace Crovask::Tests
{
namespace
{
using namespace Gameplay;
using namespace Tutorials;

class Launcher final : public IGameLauncher
{
public:
    GameLaunch TakeGame() override { return std::move(Next); }
    void LeaveGame(GameEvents::ExitMode mode) override { LeftBy = mode; }
    void ReloadGame(const std::filesystem::path&) override {}
    void StartLesson(const std::string& lesson) override { Started = lesson; }

    GameLaunch Next;
    std::optional<GameEvents::ExitMode> LeftBy;
    std::string Started;
};

class LessonOnScreen : public testing::Test
{
protected:
    LessonOnScreen()
    {
        AddGameViewServices(screen);
        screen.Services().Provide<IGameLauncher>(launcher);
    }

    void Start(const std::string& name, int seed = 1)
    {
        const TutorialAsset& lesson = *screen.Services().Get<LessonLibrary>().Find(name);
        GameConfig config;
        config.Seed = seed;
        config.GameType = GameConfig::eGameType::Tutorial;
        config.AdvancedRules = lesson.Rules;
        for (int seat = 0; seat < SeatCount; ++seat)
        {
            const bool isPerson = (seat == MorvaneSeat) == (lesson.Side == LessonSide::Morvane);
            config.Players[seat] = {.Type = isPerson ? PlayerType::Human : PlayerType::AI};
        }
        if (lesson.SaveFile.empty())
        {
            launcher.Next = {config, {.Chance = &chance}, name};
        }
        else
        {
            const auto& folder = screen.Services().Get<LessonLibrary>().Folder();
            PersistentGameState start = PersistentGameState::FromJson(ReadFile(folder / lesson.SaveFile));
            start.Config.Players = config.Players;
            start.Config.GameType = config.GameType;
            launcher.Next = {SavedGame{std::move(start), {.LoadFast = true}}, {.Chance = &chance}, name};
        }
        scene = &dynamic_cast<GameScene&>(screen.Load(GameScene::SceneName));
        screen.RunUntil([this] { return !scene->Runner() || !scene->Runner()->IsReplaying(); });
    }

    TutorialLayer& Layer() const { return *scene->tutorial(); }

    /// One look and one press, as a newcomer who does what the note says.
    void FollowTheNote()
    {
        screen.StepBy(Seconds(0.25));
        DoWhatTheNoteSays();
    }

    void DoWhatTheNoteSays()
    {
        if (Layer().shown() && Layer().waitsForContinue())
            return screen.Click("tutorialContinue");
        const QString point = QString::fromStdString(PointedAt());
        // Once the press has been made the map offers its places, and a second press would take them back.
        if (!point.isEmpty() && !point.contains(':') && OfferedPlaces(*scene->view()).empty())
        {
            for (auto* control : Engine::FindAllBelow<Engine::Selectable>(scene->view()))
                if (control->objectName() == point && control->IsAvailable())
                    return control->Click();
        }
        player.Play(*scene->view());
    }

    std::string PointedAt() const
    {
        const MessageClip* note = Layer().Director().CurrentMessage();
        return note ? note->Point : std::string();
    }

    /// Plays "On the Trail" as the notes say, up to its note on the clock, and hands `judge` each note that has come to
    /// rest with no dialog open, as the scene has it; gives how many were judged.
    int JudgeEachNoteAtRest(const std::function<void(const QRectF& note)>& judge)
    {
        Start("on_the_trail");
        int judged = 0;
        for (int turn = 0; turn < 400 && PointedAt() != "clockPhase" && !testing::Test::HasFailure(); ++turn)
        {
            screen.StepBy(Seconds(0.25));
            const bool dialogOpen = std::ranges::any_of(Engine::FindAllBelow<AnimatedDialog>(scene->view()->dialogs()),
                                                        &AnimatedDialog::IsOpen);
            if (Layer().shown() && !Layer().playing() && !dialogOpen)
            {
                screen.Advance(0.5);
                const QQuickItem& panel = screen.Find("tutorialNote");
                judge(panel.mapRectToScene(panel.boundingRect()));
                ++judged;
            }
            DoWhatTheNoteSays();
        }
        return judged;
    }

    Launcher launcher;
    AI::SeededChance chance{1};
    Screen screen;
    RandomPlayer player{screen, 7};
    GameScene* scene = nullptr;
};

class EveryLesson : public LessonOnScreen, public testing::WithParamInterface<const char*>
{
protected:
    /// The lessons that have told that they are complete.
    std::vector<std::string> completed;

private:
    const Subscription _heard =
        TutorialEvents::Completed.Subscribe([this](const std::string& name, double) { completed.push_back(name); });
};

/// Every lesson that the title offers, each test named after it.
constexpr std::array AllLessons{"first_night", "on_the_trail", "the_showdown", "the_hidden_lord", "lairs_and_power"};
std::string LessonName(const testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

TEST_P(EveryLesson, IsPlayedToItsEndByDoingWhatItsNotesSay)
{
    Start(GetParam());
    for (int turn = 0; turn < 1500 && completed.empty() && !HasFailure(); ++turn)
        FollowTheNote();
    screen.Screenshot(QString("tutorial_end_") + GetParam());
    ASSERT_EQ(completed, std::vector<std::string>{GetParam()})
        << "Stuck at " << Layer().Director().Time() << " s: " << fmt::format("{}", fmt::join(screen.Texts(), " | "));
}

INSTANTIATE_TEST_SUITE_P(, EveryLesson,
                         testing::Values("on_the_trail", "the_showdown", "the_hidden_lord", "lairs_and_power"),
                         LessonName);

class EveryLessonInAHurry : public EveryLesson
{};

// The game under a lesson goes neither back nor on with its notes: wherever the note offers Skip or Back, the game is
// where the notes that follow speak of, and what they wait for can be done.
TEST_P(EveryLessonInAHurry, IsPlayedToItsEndTakingSkipAndBackWhereOffered)
{
    Start(GetParam());
    player.AnswersNotes = false;
    // Back is taken from a note that has been read, and a section that Skip led to is played, not skipped again: only
    // then does the game show whether it came along.
    std::set<QString> steppedBack;
    QString skippedTo;
    bool skipped = false;
    int skips = 0;
    for (int turn = 0; turn < 1500 && completed.empty() && !HasFailure(); ++turn)
    {
        screen.StepBy(Seconds(0.25));
        if (Layer().shown() && Layer().playing())
            continue;
        if (!Layer().shown())
        {
            DoWhatTheNoteSays();
            continue;
        }
        if (std::exchange(skipped, false))
            skippedTo = Layer().heading();
        if (Layer().canStepBack() && Layer().waitsForContinue() && steppedBack.insert(Layer().heading()).second)
            screen.Click("tutorialBack");
        else if (Layer().canSkip() && Layer().heading() != skippedTo)
        {
            screen.Click("tutorialSkip");
            skipped = true;
            ++skips;
        }
        else
            DoWhatTheNoteSays();
    }
    ASSERT_EQ(completed, std::vector<std::string>{GetParam()})
        << "Stuck at " << Layer().Director().Time() << " s: " << fmt::format("{}", fmt::join(screen.Texts(), " | "));
    EXPECT_GT(skips, 0);
}

INSTANTIATE_TEST_SUITE_P(, EveryLessonInAHurry, testing::ValuesIn(AllLessons), LessonName);

class EveryLessonsPointers : public EveryLesson
{};

// What a note points at is on the screen while it is read, and a note that asks for a press names the control by the
// words that it bears. Its arrow stands over no other control, which a newcomer would take for the one meant.
TEST_P(EveryLessonsPointers, NameWhatIsOnTheScreen)
{
    Start(GetParam());
    player.AnswersNotes = false;
    const auto sceneRect = [](const QQuickItem& item) { return item.mapRectToScene(item.boundingRect()); };
    const auto shownWhole = [](const QQuickItem* item) {
        for (; item; item = item->parentItem())
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        return true;
    };
    const auto within = [](const QQuickItem* item, const QQuickItem* outer) {
        for (; item; item = item->parentItem())
            if (item == outer)
                return true;
        return false;
    };
    // A press that the note asks for waits for its button, rather than a random one that may hide it.
    int waited = 0;
    const auto act = [&] {
        const bool pressable =
            std::ranges::any_of(Engine::FindAllBelow<Engine::Selectable>(scene->view()), [&](auto* control) {
                return control->objectName().toStdString() == PointedAt() && control->IsAvailable();
            });
        if (!(Layer().shown() && Layer().waitsForContinue()) && !PointedAt().empty() &&
            PointedAt().find(':') == std::string::npos && !pressable && ++waited < 20)
            return;
        waited = 0;
        DoWhatTheNoteSays();
    };
    std::set<QString> judged;
    for (int turn = 0; turn < 1500 && completed.empty() && !HasFailure(); ++turn)
    {
        screen.StepBy(Seconds(0.25));
        if (Layer().shown() && Layer().playing())
            continue;
        if (!Layer().shown() || PointedAt().empty() || !judged.insert(Layer().message()).second)
        {
            act();
            continue;
        }
        // What the note points at may come in just after it, as the bar of a turn that begins under it.
        const QQuickItem* pointed = nullptr;
        for (int look = 0; look < 20 && !pointed; ++look)
        {
            screen.Advance(0.25);
            pointed = FindPointed(*scene->view(), PointedAt());
        }
        const QString message = Layer().message();
        if (!pointed)
            screen.Screenshot("tutorial_pointer_missing");
        ASSERT_NE(pointed, nullptr) << PointedAt() << ": " << message.toStdString() << " | "
                                    << fmt::format("{}", fmt::join(screen.Texts(), " | "));
        if (message.contains("press", Qt::CaseInsensitive) && PointedAt().find(':') == std::string::npos)
        {
            QStringList labels;
            for (const QQuickItem* item : Engine::FindAllBelow<QQuickItem>(const_cast<QQuickItem*>(pointed)))
                if (const QString text = item->property("text").toString(); !text.isEmpty() && shownWhole(item))
                    labels.push_back(text);
            EXPECT_TRUE(labels.isEmpty() ||
                        std::ranges::any_of(
                            labels, [&](const QString& label) { return message.contains(label, Qt::CaseInsensitive); }))
                << PointedAt() << " bears " << labels.join(", ").toStdString() << ": " << message.toStdString();
        }
        // A card reads as a thing to press as much as a button does: the arrow at the combat's Play this card once
        // pointed down at the chosen card above it.
        std::vector<const QQuickItem*> others;
        for (const UI::Control* control : Engine::FindAllBelow<UI::Control>(scene->view()))
            others.push_back(control);
        for (const CardTemplate* card : Engine::FindAllBelow<CardTemplate>(scene->view()))
            others.push_back(card);
        // Nor does it cover the combat's line of who must choose, just above the hand.
        for (const QQuickItem* item : Engine::FindAllBelow<QQuickItem>(scene->view()))
            if (item->objectName() == "combatStatus")
                others.push_back(item);
        if (const QQuickItem& arrow = screen.Find("tutorialArrow"); arrow.isVisible())
            for (const QQuickItem* other : others)
                if (shownWhole(other) && !within(other, pointed) && !within(pointed, other) &&
                    !within(other, &screen.Find("tutorialNote")) && sceneRect(*other).intersects(sceneRect(arrow)))
                    ADD_FAILURE() << "The arrow at " << PointedAt() << " covers " << other->objectName().toStdString()
                                  << " (" << other->metaObject()->className() << ")";
        act();
    }
    ASSERT_EQ(completed, std::vector<std::string>{GetParam()});
    EXPECT_GT(judged.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(, EveryLessonsPointers, testing::ValuesIn(AllLessons), LessonName);

TEST_F(LessonOnScreen, TheFirstLessonIsPlayedByItsNotesAndEndsWithTheQuestionOfWhatNext)
{
    std::vector<std::string> completed;
    const Subscription heard =
        TutorialEvents::Completed.Subscribe([&](const std::string& name, double) { completed.push_back(name); });
    Start("first_night");
    screen.Advance(1);
    screen.Screenshot("tutorial_first_note");
    EXPECT_TRUE(screen.Shows("Welcome to the hunt"));

    // While a note comes in, before its step waits, it asks nothing yet: "do what the note asks" would be wrong for a
    // note that waits for the player to go on.
    int askedTooSoon = 0;
    const Subscription watching = screen.Stage().Ticked.Subscribe(
        [&] { askedTooSoon += Layer().shown() && Layer().playing() && screen.Find("tutorialNudge").isVisible(); });
    // No step of this lesson holds the portraits, so the lesson must never take them away.
    bool portraitPressable = false;
    for (int turn = 0; turn < 400 && completed.empty() && !HasFailure(); ++turn)
    {
        FollowTheNote();
        portraitPressable |= scene->view()->hud()->playerHud()->portraitInteractive();
    }
    ASSERT_EQ(completed, std::vector<std::string>{"first_night"});
    EXPECT_TRUE(portraitPressable);
    EXPECT_EQ(askedTooSoon, 0);
    EXPECT_TRUE(TutorialProgress::HasCompleted(screen.Services().Get<App::IStorage>(), {"first_night"}));

    screen.Advance(2);
    EXPECT_TRUE(screen.Shows("Go on to the next lesson?"));
    // Once the lesson is over, the guide may speak up over the question; it is read first.
    for (int read = 0; read < 20 && screen.Find<InteractiveGuide>().shown(); ++read)
    {
        screen.Click("guideContinue");
        screen.Advance(0.5);
    }
    for (int tries = 0; tries < 10 && launcher.Started.empty(); ++tries)
    {
        screen.Click("Yes");
        screen.Advance(1);
    }
    EXPECT_EQ(launcher.Started, "on_the_trail");
    // The end is marked in the log once, by the flow, and the game goes on past it.
    const auto& log = scene->Runner()->PersistentState().ActionLog.Actions();
    EXPECT_EQ(std::ranges::count_if(log,
                                    [](const auto& entry) {
                                        return dynamic_cast<const GameActions::TutorialOverMarker*>(entry.Action.get());
                                    }),
              1);
    EXPECT_EQ(scene->Runner()->Failure(), nullptr);
}

TEST_F(LessonOnScreen, ANoteLeavesThePlacesThatItsStepOffersOnTheMapInSight)
{
    Start("first_night");
    screen.Resize({1280, 720});
    // The placements offer the regions, whose names lie all over the map, and then the cities of one.
    int judged = 0;
    for (int turn = 0; turn < 200 && judged < 2 && !HasFailure(); ++turn)
    {
        if (OfferedPlaces(*scene->view()).empty() || Layer().waitsForContinue())
        {
            FollowTheNote();
            continue;
        }
        // The note finds its place, narrowing if it must, once the map stands still.
        const auto& camera = screen.Find<Engine::PanZoomCamera>();
        screen.RunUntil([&] { return !camera.IsGliding(); });
        screen.Advance(1.5);
        const QQuickItem& panel = screen.Find("tutorialNote");
        const QRectF note = panel.mapRectToScene(panel.boundingRect());
        for (const QQuickItem* place : OfferedPlaces(*scene->view()))
        {
            EXPECT_FALSE(place->mapRectToScene(PlaceArea(*scene->view(), *place)).intersects(note))
                << place->objectName().toStdString();
            // A lit city's name is read as much as its sign.
            const auto* city = qobject_cast<const MapLocationSelectable*>(place);
            const QQuickItem* name =
                city ? scene->view()->map()->Labels().LabelOf(city->Location())->nameplate() : nullptr;
            EXPECT_FALSE(name && name->mapRectToScene(name->boundingRect()).intersects(note)) << city->Location().Name;
        }
        // So is the way back to the regions, while a region's cities are offered.
        if (const QQuickItem& back = screen.Find("backToRegions"); back.isVisible())
            EXPECT_FALSE(back.mapRectToScene(back.boundingRect()).intersects(note)) << "backToRegions";
        screen.Screenshot(QString("tutorial_note_clear_%1").arg(judged));
        ++judged;
        player.Play(*scene->view());
    }
    EXPECT_EQ(judged, 2) << "two picks on the map";
}

// Whatever a note says, the line that says whose turn it is and what is asked, and the trail with the badges under its
// cards, are read as well: neither the note nor its arrow stands over them, though the arrow points at a button just
// under the line.
TEST_F(LessonOnScreen, ANoteAndItsArrowLeaveTheTurnsLineAndTheTrailInSight)
{
    const auto sceneRect = [&](const char* name) {
        const QQuickItem& item = screen.Find(name);
        return item.mapRectToScene(item.boundingRect());
    };
    std::set<std::string> buttonsPointedAt;
    int shot = 0;
    const int judged = JudgeEachNoteAtRest([&](const QRectF& note) {
        const QQuickItem* trail = scene->view()->hud()->trail();
        // The words of the line, which is as wide as the bar.
        const QQuickItem& status = screen.Find("turnStatus");
        const QRectF line =
            status.mapRectToScene(QRectF(0, 0, status.property("contentWidth").toDouble(), status.height()));
        EXPECT_FALSE(note.intersects(line)) << PointedAt();
        EXPECT_FALSE(note.intersects(trail->mapRectToScene(trail->boundingRect()))) << PointedAt();
        if (screen.Find("tutorialArrow").isVisible())
        {
            EXPECT_FALSE(sceneRect("tutorialArrow").intersects(line)) << PointedAt();
            if (PointedAt().ends_with("Button"))
                buttonsPointedAt.insert(PointedAt());
        }
        if (shot++ == 1 || PointedAt() == "supplyButton")
            screen.Screenshot(QString("tutorial_note_keeps_in_sight_%1").arg(shot));
    });
    EXPECT_GT(judged, 8);
    EXPECT_THAT(buttonsPointedAt, testing::Not(testing::IsEmpty())) << "the buttons under the turn's line";
}

// Once the player has done what a note asks, the dialogs that the action opens on its way (a drawn card, to play or to
// keep) are his to answer: the note neither stands over them nor goes on asking for what was done.
TEST_F(LessonOnScreen, ANoteStandsAsideForTheDialogsOfTheActionItAskedFor)
{
    Start("on_the_trail");
    for (int turn = 0; turn < 200 && PointedAt() != "supplyButton" && !HasFailure(); ++turn)
        FollowTheNote();
    screen.RunUntil([&] { return Layer().shown() && !Layer().waitsForContinue() && !Layer().playing(); });
    ASSERT_EQ(PointedAt(), "supplyButton");
    screen.Click("supplyButton");
    int dialogs = 0;
    for (int look = 0; look < 200 && PointedAt() == "supplyButton" && !HasFailure(); ++look)
    {
        screen.StepBy(Seconds(0.25));
        const QQuickItem& panel = screen.Find("tutorialNote");
        const QRectF note = panel.isVisible() ? panel.mapRectToScene(panel.boundingRect()) : QRectF();
        bool open = false;
        for (const QQuickItem* body : Engine::FindAllBelow<QQuickItem>(scene->view()->dialogs()))
            if (body->objectName() == "dialogBody" && body->isVisible() && body->opacity() > 0)
            {
                open = true;
                EXPECT_FALSE(body->mapRectToScene(body->boundingRect()).intersects(note));
            }
        if (open && dialogs++ == 0)
            screen.Screenshot("tutorial_note_aside");
        if (open)
            player.Play(*scene->view());
    }
    EXPECT_GT(dialogs, 0) << "the drawn card is shown";
    EXPECT_NE(PointedAt(), "supplyButton");
}

// A note that asks for a press of the action bar takes that press, and goes on once the player has done as it says:
// it does not stand over the game waiting for a Go On that the text never asked for.
TEST_F(LessonOnScreen, ANoteThatAsksForAPressOfTheBarTakesIt)
{
    Start("the_hidden_lord");
    for (int turn = 0; turn < 300 && PointedAt() != "prowlButton" && !HasFailure(); ++turn)
        FollowTheNote();
    screen.RunUntil([&] { return Layer().shown() && !Layer().playing(); });
    ASSERT_EQ(PointedAt(), "prowlButton");
    const int refusals = Layer().refusals();
    player.AnswersNotes = false;
    screen.Click("prowlButton");
    screen.StepBy(Seconds(0.25));
    // The press is the game's: it offers the places to go to, and the note holds its place until one is taken.
    EXPECT_FALSE(OfferedPlaces(*scene->view()).empty());
    EXPECT_EQ(PointedAt(), "prowlButton");
    // A place on land, by road; whatever it asks on the way, such as the encounter to leave, is answered.
    for (int turn = 0; turn < 100 && PointedAt() == "prowlButton" && !HasFailure(); ++turn)
    {
        screen.StepBy(Seconds(0.25));
        const auto offered = OfferedPlaces(*scene->view());
        const auto land = std::ranges::find_if(offered, [](QQuickItem* place) {
            const auto* city = qobject_cast<MapLocationSelectable*>(place);
            return !city || !city->Location().IsOcean();
        });
        if (land != offered.end())
            dynamic_cast<Engine::Selectable*>(*land)->Click();
        else
            player.Play(*scene->view());
    }
    EXPECT_NE(PointedAt(), "prowlButton");
    EXPECT_EQ(Layer().refusals(), refusals);
}

// The game plays on under a note that waits to be read, and what it shows the player meanwhile, such as a hunter's
// drawn event, is his to answer at once with the pointer: the note stands aside for it rather than hold it shut behind
// Go On, and is back, still waiting, once it is answered.
TEST_F(LessonOnScreen, ADialogThatTheGameShowsUnderANoteIsAnswerable)
{
    Start("first_night");
    screen.RunUntil([&] { return Layer().shown() && Layer().waitsForContinue(); });
    const QString note = Layer().message();
    Task<> notice = scene->view()->dialogs()->Ok().ShowOkDialogPrelocalised("Dr. Pelloway", "He draws an event.");
    // One follows the other at once, as the word that the card is now in play follows the card.
    std::optional<Task<bool>> next;
    Subscription following = Gameplay::UIEvents::DialogClosed.Subscribe([&](bool, QQuickItem*) {
        following.Reset();
        next = scene->view()->dialogs()->YesNo().ShowDialogPrelocalised("Travel to Paris?");
    });
    screen.StepBy(Seconds(1));
    EXPECT_FALSE(screen.Find("tutorialNote").isVisible());
    screen.Click("OK");
    screen.Await(std::move(notice), Seconds(2));
    screen.StepBy(Seconds(1));
    ASSERT_TRUE(next);
    EXPECT_FALSE(screen.Find("tutorialNote").isVisible());
    screen.Click("Yes");
    screen.Await(std::move(*next), Seconds(2));
    screen.RunUntil([&] { return Layer().shown(); });
    EXPECT_EQ(Layer().message(), note);
    EXPECT_TRUE(Layer().waitsForContinue());
}

// A dialog that the player opens while a note waits for an action is his to read whole, its title as much as its
// answers: the note stands beside it where there is room, and aside where there is none, as for the hand that a card
// opens, and is back once it closes. Where the map offers its places meanwhile, the dialog still comes first.
TEST_F(LessonOnScreen, ANoteLeavesADialogThatThePlayerOpensInSight)
{
    Start("on_the_trail");
    const auto waitsForAnAction = [&] { return Layer().shown() && !Layer().waitsForContinue() && !Layer().playing(); };
    const auto frames = [&] {
        std::vector<QRectF> open;
        for (const QQuickItem* body : Engine::FindAllBelow<QQuickItem>(scene->view()->dialogs()))
            if (body->objectName() == "dialogBody" && body->isVisible() && body->opacity() > 0)
                open.push_back(body->mapRectToScene(body->boundingRect()));
        return open;
    };
    // Whether the note stood clear of every open dialog throughout, and was seen beside one at least once.
    const auto judge = [&](const char* shot) {
        bool beside = false;
        for (int frame = 0; frame < 30; ++frame)
        {
            screen.StepBy(Seconds(0.05));
            const QQuickItem& panel = screen.Find("tutorialNote");
            if (!panel.isVisible())
                continue;
            const QRectF note = panel.mapRectToScene(panel.boundingRect());
            for (const QRectF& dialog : frames())
            {
                EXPECT_FALSE(dialog.intersects(note)) << shot << " at frame " << frame;
                beside = true;
            }
        }
        screen.Screenshot(shot);
        return beside;
    };

    // Placing the first hunter, the map offers its regions, whose names lie everywhere.
    for (int look = 0; look < 40 && !(waitsForAnAction() && !OfferedPlaces(*scene->view()).empty()); ++look)
    {
        screen.StepBy(Seconds(0.25));
        if (Layer().shown() && Layer().waitsForContinue())
            screen.Click("tutorialContinue");
    }
    Task<bool> question = scene->view()->dialogs()->YesNo().ShowDialogPrelocalised("Place Lord Tressolin by the sea?");
    EXPECT_TRUE(judge("tutorial_note_beside_question")) << "a short question leaves room";
    screen.Click("No");
    screen.Await(std::move(question), Seconds(2));

    for (int turn = 0; turn < 200 && PointedAt() != "supplyButton" && !HasFailure(); ++turn)
        FollowTheNote();
    screen.RunUntil(waitsForAnAction);
    ASSERT_EQ(PointedAt(), "supplyButton");
    screen.Click("handCard0");
    screen.RunUntil([&] { return !frames().empty(); }, Seconds(2));
    // Within the room kept for the seals and the piles it would not fit; the board is dimmed behind the dialog.
    EXPECT_TRUE(judge("tutorial_note_beside_hand")) << "a hand of one card leaves room beside it";
    screen.Press(Qt::Key_Escape);
    screen.RunUntil([&] { return frames().empty(); }, Seconds(2));
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Find("tutorialNote").isVisible());
    EXPECT_EQ(PointedAt(), "supplyButton");
}

// A note that waits to be read stays where it is while the map moves under it, so that a press meant for Go On lands on
// it. Only what must be seen, such as what it points at, moves it, and not while the pointer rests on the note.
TEST_F(LessonOnScreen, ANoteThatWaitsToBeReadStaysWhereItIs)
{
    Start("first_night");
    const auto reading = [&] { return Layer().shown() && Layer().waitsForContinue() && !Layer().playing(); };
    auto& camera = screen.Find<Engine::PanZoomCamera>();
    const auto note = [&] { return QRectF(Layer().notePlace(), Layer().noteSize()); };
    const auto pan = [&](QPointF distance) {
        camera.JumpTo(camera.centre() - distance / camera.zoom(), camera.zoom());
        screen.Advance(0.4);
    };
    screen.RunUntil(reading);
    screen.Click("tutorialContinue");
    screen.RunUntil(reading);
    ASSERT_EQ(PointedAt(), "city:London");
    // Close enough for the map to be dragged at all.
    camera.JumpTo(camera.centre(), camera.zoom() * 2);
    screen.Advance(0.5);

    // London is dragged under the note while the pointer rests on Go On.
    screen.Hover("tutorialContinue");
    const QPointF place = Layer().notePlace();
    pan(note().center() - Layer().target().center());
    ASSERT_TRUE(QRectF(place, Layer().noteSize()).intersects(Layer().target()));
    EXPECT_EQ(Layer().notePlace(), place);
    screen.Screenshot("tutorial_note_stays_under_the_pointer");
    screen.Hover("clockPhase");
    screen.Advance(0.5);
    EXPECT_FALSE(note().intersects(Layer().target())) << "the pointer has left the note";

    // The hunters just placed pass under the note as the map is dragged along, and it stays.
    for (int turn = 0; turn < 200 && PointedAt() != "trailSpace1"; ++turn)
        FollowTheNote();
    screen.RunUntil(reading);
    camera.JumpTo(camera.centre(), camera.zoom() * 2);
    screen.Advance(0.5);
    const QPointF read = Layer().notePlace();
    const QRectF where = note();
    int under = 0;

    for (MapPiece* piece : Engine::FindAllBelow<MapPiece>(scene->view()->map()))
    {
        if (!piece->shown())
            continue;
        const auto at = [&] { return piece->mapRectToItem(&Layer(), piece->boundingRect()); };
        pan(where.center() - at().center());
        under += where.contains(at().center());
        EXPECT_EQ(Layer().notePlace(), read) << piece->objectName().toStdString();
    }
    EXPECT_GT(under, 0) << "a hunter is dragged under the note";
}

// The hunter whose turn it is, just placed or about to act, is the one that the notes speak of: a note leaves his piece
// in sight where it can, though it may have to cover others.
TEST_F(LessonOnScreen, ANoteLeavesThePieceWhoseTurnItIsInSight)
{
    int judged = 0;
    int covered = 0;
    JudgeEachNoteAtRest([&](const QRectF& note) {
        for (MapPiece* piece : Engine::FindAllBelow<MapPiece>(scene->view()->map()))
            if (piece->shown() && piece->current())
            {
                ++judged;
                // A pin has no size of its own: what is seen of it is its head and its needle.
                if (piece->mapRectToScene(piece->childrenRect()).intersects(note))
                {
                    ADD_FAILURE() << "The note covers the piece whose turn it is: " << PointedAt();
                    screen.Screenshot(QString("tutorial_note_covers_current_%1").arg(++covered));
                }
            }
    });
    EXPECT_GT(judged, 8);
}

// The hand's cards, lifted under the pointer, stand clear of the note, however low it must stand.
TEST_F(LessonOnScreen, ANoteLeavesTheHandInSight)
{
    int judged = 0;
    JudgeEachNoteAtRest([&](const QRectF& note) {
        for (const QQuickItem* card : Engine::FindAllBelow<QQuickItem>(scene->view()))
            if (card->objectName().startsWith("handCard") && card->isVisible() && ++judged &&
                card->mapRectToScene(card->boundingRect().adjusted(0, -12, 0, 0)).intersects(note))
            {
                ADD_FAILURE() << "The note covers " << card->objectName().toStdString() << ": " << PointedAt();
                screen.Screenshot("tutorial_note_covers_hand");
            }
    });
    EXPECT_GT(judged, 8);
}

// Over a combat the note leaves clear what the board says: the notice that the combat has begun, the line that says who
// must choose and what was shown, the cards played, the showdown's outcome and the buttons.
TEST_F(LessonOnScreen, ANoteOverACombatLeavesWhatTheBoardSaysInSight)
{
    Start("the_showdown");
    const auto seenWhole = [](const QQuickItem* item) {
        for (; item; item = item->parentItem())
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        return true;
    };
    const std::array names{"notice", "combatStatus", "combatShowdown", "playCombatCard", "finishSelectingHunters"};
    // What the note covers; the board moves and changes its words, and the note makes way at its next look.
    const auto covered = [&] {
        const QQuickItem& panel = screen.Find("tutorialNote");
        const QRectF note = panel.mapRectToScene(panel.boundingRect());
        std::vector<std::string> under;
        for (const QQuickItem* item : Engine::FindAllBelow<QQuickItem>(scene))
            if (std::ranges::find(names, item->objectName().toStdString()) != names.end() && seenWhole(item) &&
                item->mapRectToScene(item->boundingRect()).intersects(note))
                under.push_back(item->objectName().toStdString());
        for (const CardTemplate* card : Engine::FindAllBelow<CardTemplate>(Engine::FindBelow<CombatBoardUI>(scene)))
            if (seenWhole(card) && card->mapRectToScene(card->boundingRect()).intersects(note))
                under.push_back("a card on the combat board");
        for (const auto* figure :
             Engine::FindAllBelow<CharacterAnimationController>(Engine::FindBelow<CombatBoardUI>(scene)))
            if (seenWhole(figure) && figure->mapRectToScene(figure->boundingRect()).intersects(note))
                under.push_back("the portrait of seat " + std::to_string(figure->property("seat").toInt()));
        return under;
    };
    int judged = 0;
    for (int turn = 0; turn < 600 && !HasFailure() && (judged == 0 || Layer().inCombat()); ++turn)
    {
        screen.StepBy(Seconds(0.25));
        if (Layer().inCombat() && Layer().shown() && !Layer().playing())
        {
            screen.Advance(0.5);
            ++judged;
            if (!covered().empty())
                screen.Advance(0.3);
            if (const std::vector<std::string> under = covered(); !under.empty())
            {
                ADD_FAILURE() << "The note covers " << fmt::format("{}", fmt::join(under, ", ")) << ": "
                              << Layer().message().toStdString();
                screen.Screenshot("tutorial_combat_note_covers");
            }
        }
        DoWhatTheNoteSays();
    }
    EXPECT_GT(judged, 2);
}

// The game's menu and the questions it asks stand above the lesson: the note is away while the game is paused, and back
// as it was once it plays on.
TEST_F(LessonOnScreen, TheMenuAndItsQuestionsStandAboveTheNote)
{
    Start("on_the_trail");
    // A note that waits for an action leaves the game's controls, and the menu's button, to the player.
    for (int turn = 0; turn < 200 && PointedAt() != "supplyButton" && !HasFailure(); ++turn)
        FollowTheNote();
    screen.RunUntil([&] { return Layer().shown() && !Layer().waitsForContinue() && !Layer().playing(); });
    const QString note = Layer().message();
    const auto noteShown = [&] { return screen.Find("tutorialNote").isVisible(); };
    screen.Click("pauseButton");
    screen.StepBy(Seconds(1));
    EXPECT_FALSE(noteShown());
    screen.Click("Resume");
    screen.RunUntil(noteShown);
    EXPECT_EQ(Layer().message(), note);

    screen.Click("pauseButton");
    screen.StepBy(Seconds(1));
    screen.Click("Leave to the title");
    screen.StepBy(Seconds(1));
    EXPECT_TRUE(screen.Shows("Leave the Hunt?"));
    EXPECT_FALSE(noteShown());
}

// The action bar's buttons show the number keys that press them, and in a lesson the key is as good a press as the
// pointer's: it is the action that the note asks for, and nothing is turned away.
TEST_F(LessonOnScreen, ANumberKeyIsThePressThatTheNoteAsksFor)
{
    Start("on_the_trail");
    for (int turn = 0; turn < 200 && PointedAt() != "supplyButton" && !HasFailure(); ++turn)
        FollowTheNote();
    screen.RunUntil([&] { return Layer().shown() && !Layer().waitsForContinue() && !Layer().playing(); });
    ASSERT_EQ(PointedAt(), "supplyButton");
    ASSERT_TRUE(screen.Shows("7"));
    const int refusals = Layer().refusals();
    screen.Press(Qt::Key_7);
    screen.RunUntil([&] { return Layer().Controller().AwaitedUnderWay() || PointedAt() != "supplyButton"; });
    EXPECT_TRUE(Layer().Controller().AwaitedUnderWay() || PointedAt() != "supplyButton");
    EXPECT_EQ(Layer().refusals(), refusals);
}

// The director's sections form a ring, but the game under the lesson goes one way: the note offers Back only after the
// first section and Skip only before the last, and neither where the jump would repeat or pass over what the game
// asks for. Its buttons stand side by side however far it narrows.
TEST_F(LessonOnScreen, ANoteOffersBackAndSkipOnlyWhereThereIsASectionToGoTo)
{
    const auto& texts = screen.Services().Get<ILocalisationService>();
    const auto shown = [&](const char* name) { return screen.Find(name).isVisible(); };
    const auto reach = [&](const char* section) {
        const QString heading = QString::fromStdString(texts.GetText(section));
        screen.RunUntil([&] { return Layer().shown() && !Layer().playing() && Layer().heading() == heading; });
    };
    player.AnswersNotes = false;
    Start("first_night");
    reach("tutorial_first_night_board");
    EXPECT_FALSE(shown("tutorialBack"));
    ASSERT_TRUE(shown("tutorialSkip"));

    screen.Click("tutorialSkip");
    reach("tutorial_first_night_placing");
    // Skipping now would leave the hunters unplaced under notes that speak of their turns; going back replays none.
    EXPECT_TRUE(shown("tutorialBack"));
    EXPECT_FALSE(shown("tutorialSkip"));
    for (int turn = 0; turn < 200 && PointedAt() != "trailSpace1" && !HasFailure(); ++turn)
        FollowTheNote();
    screen.RunUntil([&] { return Layer().shown() && Layer().waitsForContinue(); });
    // Once they are placed it is the other way round: going back would ask for the placements again.
    EXPECT_FALSE(shown("tutorialBack"));
    ASSERT_TRUE(shown("tutorialSkip") && shown("tutorialContinue"));
    for (const QSize size : {Engine::Stage::DesignSize, QSize(1280, 720)})
    {
        screen.Resize(size);
        // As narrow as a note grows when every place would cover something that must stay in sight.
        Layer().setProperty("noteWidth", 440);
        screen.Advance(0.5);
        const auto sceneRect = [&](const char* name) {
            const QQuickItem& item = screen.Find(name);
            return item.mapRectToScene(item.boundingRect());
        };
        const QRectF note = sceneRect("tutorialNote");
        std::vector<QRectF> buttons;
        for (const char* name : {"tutorialBack", "tutorialSkip", "tutorialContinue"})
            if (shown(name))
                buttons.push_back(sceneRect(name));
        for (std::size_t one = 0; one < buttons.size(); ++one)
        {
            EXPECT_TRUE(note.contains(buttons[one])) << one << " at " << size.width();
            for (std::size_t other = one + 1; other < buttons.size(); ++other)
                EXPECT_FALSE(buttons[one].intersects(buttons[other]))
                    << one << " and " << other << " at " << size.width();
        }
        EXPECT_THAT(screen.ClippedTexts(), testing::IsEmpty());
        screen.Screenshot(QString("tutorial_note_buttons_%1").arg(size.width()));
    }
    screen.Resize(Engine::Stage::DesignSize);

    screen.Click("tutorialSkip");
    reach("tutorial_first_night_turn");
    EXPECT_TRUE(shown("tutorialBack"));
    EXPECT_FALSE(shown("tutorialSkip"));
}

// Enter goes on from note to note: between two notes the Go On button is hidden, and the selection must come back to it
// rather than stay on Skip, where the next Enter would leave the section.
TEST_F(LessonOnScreen, EnterAloneReadsTheNotesOfASectionOneAfterAnother)
{
    Start("first_night");
    for (int step = 1; step <= 6; ++step)
    {
        screen.RunUntil([&] { return Layer().shown() && Layer().waitsForContinue(); });
        EXPECT_EQ(Layer().progress().toStdString(), fmt::format("{} of 6", step));
        EXPECT_EQ(Layer().heading(), "The Board");
        screen.Press(Qt::Key_Return);
        screen.Advance(0.1);
    }
}

// A note that waits for an action is no modal: the selection goes back to the game, and must not come to rest on the
// note's Skip or Back by itself, as when the note comes in under a resting pointer, where a stray Enter would leave the
// section. The player may still steer to them with the keys.
TEST_F(LessonOnScreen, EnterOnANoteThatWaitsForAnActionDoesNotLeaveTheSection)
{
    // The first placement is the first note that waits for an action and offers a way out: Back, since nothing has
    // been done in its section yet.
    Start("first_night");
    for (int note = 0; note < 6; ++note)
    {
        screen.RunUntil([&] { return Layer().shown() && Layer().waitsForContinue(); });
        screen.Press(Qt::Key_Return);
        screen.Advance(0.1);
    }
    screen.RunUntil([&] { return Layer().shown() && !Layer().waitsForContinue() && !Layer().playing(); });
    screen.Advance(0.5);
    ASSERT_TRUE(screen.Find("tutorialBack").isVisible());
    const QString progress = Layer().progress();
    const auto& selection = screen.Stage().Selection();
    const auto on = [&](const char* name) {
        return selection.Selected() && selection.Selected()->objectName() == name;
    };
    EXPECT_FALSE(on("tutorialSkip") || on("tutorialBack"));

    screen.Hover("tutorialBack");
    screen.Advance(0.2);
    EXPECT_FALSE(on("tutorialBack"));
    screen.Press(Qt::Key_Return);
    screen.Advance(0.5);
    EXPECT_EQ(Layer().progress(), progress);
    EXPECT_EQ(Layer().heading(), "Taking Positions");

    for (int press = 0; press < 20 && !on("tutorialBack"); ++press)
        screen.Press(Qt::Key_Right);
    EXPECT_TRUE(on("tutorialBack")) << "steered to";
}

TEST_F(LessonOnScreen, AControlPlaysTheLessonOnOnlyForAnIdentifierThatTheDirectorAccepts)
{
    Start("first_night");
    screen.Advance(1);
    TutorialDirector& director = Layer().Director();
    ASSERT_FALSE(director.IsTutorialRunning());
    auto& message = Engine::Instantiate<TutorialResumeMessage>("TutorialResumeMessage {}", scene);
    screen.StepBy(Seconds(0.02));

    director.SetPermissibleIDs({"a", "b"});
    message.SendResumeMessage("c");
    EXPECT_FALSE(director.IsTutorialRunning());
    message.SendResumeMessage("b");
    EXPECT_TRUE(director.IsTutorialRunning());

    director.TutorialPause();
    director.SetPermissibleIDs({});
    message.SendResumeMessage(QString());
    EXPECT_TRUE(director.IsTutorialRunning());
}
}
}
