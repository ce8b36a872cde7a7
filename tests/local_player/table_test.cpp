/*
 * Drives the full game screen by pad, mouse and touch, and checks that its controls can be
 * reached, do their work and leave the game alone. A shared fixture lays out one busy position and
 * opens it, so each test starts from the same screen. Pad tests steer by a search over the same
 * neighbour links that navigation offers, then press the buttons found. Mouse and touch tests aim
 * at the centre of a control and look at it between press and release. Waits follow the presses,
 * because dialogs need time to open and close.
 */
#include "engine/selection/selection.h"
#include "game_screen/map/art/board_sheet.h"
#include "game_screen/map/camera/camera_control_widget.h"
#include "game_screen/map/camera/map_virtual_camera_controller.h"
#include "support/game_table.h"
#include "support/screen/virtual_pad.h"

#include <deque>
#include <set>

namespace Crovask::Tests
{
namespace
{
using namespace Gameplay;
using Engine::Selectable;
using testing::IsEmpty;

/// The whole screen in the middle of a game, with something behind every button of the HUD.
class Table : public testing::Test
{
protected:
    // The position is laid out before Open, so the HUD is first shown with its trail, lair,
    // discards and cards already there.
    Table()
    {
        Scenario& game = table.Game;
        game.Trail({"Cork", "Dublin", "Chester", "Lincoln"}).Lair("Oporto").Influence(7);
        game.PlaceEncounter("Dublin", "Wolves");
        game.Hunter(0).StartsAt("Paris").Holds("Express").Holds("Garlic");
        game.Hunter(1).StartsAt("Baltic Sea");
        game.Hunter(2).StartsAt("Newcastle");
        game.Arrange([inPlay = game.Card("Hired Scouts")](GameState& state) {
            state.LocationTrail[3]->GetLocationCard().Reveal();
            // One item goes from the deck straight to the discards, so that the discard pile has a
            // card to show when it is opened.
            state.ItemCards.DiscardToBack(*state.ItemCards.Deck.Take());
            state.EventState.AddTrackedInPlayCard(inPlay);
        });
        table.Open();
    }

    static Selectable* Selected() { return Engine::Selection::Current().Selected(); }

    /// Takes the shortest way there with the D-pad. The control is the named item, or the first below it.
    void SteerTo(VirtualPad& pad, const QString& name)
    {
        using enum Engine::Direction;
        QQuickItem& item = screen.Find(name);
        const Selectable* goal = qobject_cast<Selectable*>(&item);
        goal = goal ? goal : Engine::FindBelow<Selectable>(&item);
        ASSERT_NE(Selected(), nullptr);

        // A breadth-first search: each entry pairs a control with the buttons that lead to it from
        // the current selection. Shorter ways stand ahead of longer ones, so the first entry that
        // names the goal is a shortest way. With the goal two steps to the right, for example, its
        // entry holds DPAD_RIGHT twice.
        std::deque<std::pair<Selectable*, std::vector<SDL_GameControllerButton>>> ways{{Selected(), {}}};
        // The loop stops before popping the goal's entry, so the way to it is still at the front
        // afterwards. An empty queue means that every control within reach was tried.
        for (std::set<Selectable*> seen; !ways.empty() && ways.front().first != goal; ways.pop_front())
        {
            for (const auto& [direction, button] : {std::pair{Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                                    {Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
                                                    {Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                                                    {Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN}})
            {
                Selectable* next = ways.front().first->FindNeighbour(direction);
                // A control is queued only on its first sighting, which ends the search even
                // though neighbours lead back to each other. The new entry copies the way so far
                // and then gains one button; appending to a deque leaves the reference to its
                // front valid.
                if (next && seen.insert(next).second)
                    ways.emplace_back(next, ways.front().second).second.push_back(button);
            }
        }
        ASSERT_FALSE(ways.empty()) << "A pad cannot reach " << name.toStdString();
        for (const SDL_GameControllerButton button : ways.front().second)
            pad.Press(button);
        // The search only predicts where the presses lead. This confirms that the real selection
        // went the same way.
        ASSERT_EQ(Selected(), goal) << name.toStdString();
    }

    GameTable table{{.Rules = {.Lairs = true}, .Computer = {MorvaneSeat}}};
    // Bound to a part of the table, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    Screen& screen = table.Screen;
};

TEST_F(Table, NoPinLiesUnderTheHudAndNoTextIsCutAtAnySize)
{
    GameHud& hud = *table.View().hud();
    // The sizes cover different shapes as well as different scales: two are 16:9, one is 4:3 and
    // one is far wider.
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(2048, 1536), QSize(2560, 1080)})
    {
        screen.Resize(size);
        table.Wait();
        screen.Find<BoardSheet>().Sharpen();
        screen.Screenshot(QString("table_%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_THAT(screen.ClippedTexts(), IsEmpty());
        for (const char* piece : {"piece1", "piece2"})
        {
            const QRectF head = Engine::StageRect(*screen.Find(piece).findChild<QQuickItem*>("head"));
            // Stage coordinates grow downwards, so a head whose top is at or below the trail's
            // bottom edge is clear of it.
            EXPECT_GE(head.top(), Engine::StageRect(*hud.trail()).bottom()) << piece;
        }
    }
}

TEST_F(Table, APadReachesOpensAndLeavesEverythingOnTheHudWithoutChangingTheGame)
{
    const GameState& state = table.Game.State();
    const int logged = table.Game.Record().ActionLog.Size();
    const std::uint32_t hash = state.GetHash();
    VirtualPad pad(screen);
    // SteerTo needs something selected to start from, and this first press provides it.
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    for (const auto& [control, title] : {std::pair{"inPlayCards", "Cards in Play"},
                                         {"trailSpace2", "Trail Space 2"},
                                         {"lairs", "Close"},
                                         {"itemDiscards", "Discarded Items"},
                                         {"handCard0", "Close"},
                                         {"characterPortrait", "Close"}})
    {
        SteerTo(pad, control);
        const Selectable* opener = Selected();
        pad.Press(SDL_CONTROLLER_BUTTON_A);
        table.Wait(0.8);
        screen.Screenshot(QString("table_") + control);
        EXPECT_TRUE(screen.Shows(title)) << control;
        // The lair and the encounter laid by the fixture are Morvane's secrets, and nothing a
        // hunter opens may name them.
        EXPECT_FALSE(screen.Shows("Oporto") || screen.Shows("Wolves")) << control;

        pad.Press(SDL_CONTROLLER_BUTTON_B);
        table.Wait(0.5);
        EXPECT_FALSE(screen.Shows(title)) << control;
        EXPECT_EQ(Selected(), opener) << control;
    }

    // These panels explain themselves as soon as they are selected, so nothing is pressed here.
    for (const auto& [panel, note] : {std::pair{"clockFace", "The skulls are despair"}, {"influenceTrack", "is full"}})
    {
        SteerTo(pad, panel);
        table.Wait(0.8);
        EXPECT_TRUE(screen.Shows(note)) << panel;
    }
    screen.Screenshot("table_note");

    // Seat 0 comes last, which brings the view back to the first hunter before his move button is
    // looked for.
    for (const int seat : {2, 0})
    {
        SteerTo(pad, QString("seal%1").arg(seat));
        pad.Press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(table.Wait().Viewed(), seat);
    }
    // Two presses of Start open the pause menu and close it again, so the HUD is free for the last
    // steering.
    for (int press = 0; press < 2; ++press)
    {
        pad.Press(SDL_CONTROLLER_BUTTON_START);
        table.Wait(0.5);
    }
    SteerTo(pad, "moveButton");
    // The log shows that no action was recorded; the hash also catches a change of state that left
    // no entry.
    EXPECT_EQ(table.Game.Record().ActionLog.Size(), logged);
    EXPECT_EQ(state.GetHash(), hash);
}

TEST_F(Table, TheMouseAndAFingerReachEveryControlOverTheMapAndTheMapStillPans)
{
    // The press must land on the control, not on the map below it, and the click must do what the control is for.
    const auto cameraMode = [this] { return screen.Find<CameraControlWidget>().cameraDistanceMode(); };
    struct Row
    {
        const char* Control;
        /// A text of what the click opens, if it opens anything.
        const char* Opens = nullptr;
    };
    for (const bool byTouch : {false, true})
    {
        for (const auto& [control, opens] : {Row{"lairs", "Close"},
                                             {"trailSpace2", "Trail Space 2"},
                                             {"inPlayCards", "Cards in Play"},
                                             {"itemDiscards", "Discarded Items"},
                                             {"pauseButton", "Resume"},
                                             {"clockFace"},
                                             {"influenceTrack"},
                                             {"seal2"},
                                             {"cameraButton"}})
        {
            const std::string how = std::string(control) + (byTouch ? " by touch" : " by mouse");
            QQuickItem& item = screen.Find(control);
            Selectable* pressable = qobject_cast<Selectable*>(&item);
            pressable = pressable ? pressable : Engine::FindBelow<Selectable>(&item);
            ASSERT_NE(pressable, nullptr) << how;
            const QPointF centre = Engine::StageRect(item).center();
            const int viewed = table.Viewed();
            const int mode = cameraMode();
            // Were the text on the screen already, finding it after the click would prove nothing.
            ASSERT_FALSE(opens && screen.Shows(opens)) << how;

            // Press and release are separate steps, so that the control can be asked in between
            // whether it took the press. An empty list of points lifts the finger.
            byTouch ? screen.Touch({centre}) : screen.MouseDown(centre);
            EXPECT_TRUE(pressable->pressed()) << how;
            byTouch ? screen.Touch({}) : screen.MouseUp();
            table.Wait(0.8);

            if (opens)
            {
                EXPECT_TRUE(screen.Shows(opens)) << how;
                screen.Press(Qt::Key_Escape);
                table.Wait(0.5);
                EXPECT_FALSE(screen.Shows(opens)) << how;
            }
            if (std::string_view(control) == "seal2")
                EXPECT_EQ(table.Viewed(), 2) << how;
            if (std::string_view(control) == "cameraButton")
                EXPECT_NE(cameraMode(), mode) << how;
            // The seal has moved the view to seat 2. Going back lets the round by touch see the
            // same change again.
            if (table.Viewed() != viewed)
                table.Click(QString("seal%1").arg(viewed));
        }
    }

    // A drag that begins on open map still moves it.
    const MapVirtualCameraController& director = screen.Find<MapVirtualCameraController>();
    const Engine::PanZoomCamera& camera = *director.camera();
    const QPointF before = camera.centre();
    const QRectF open = director.clearArea();
    // The drag is about 134 long, and the camera must move by more than 40 in its own units, so a
    // slight drift does not pass for a pan.
    screen.Drag(open.center(), open.center() + QPointF(120, 60));
    EXPECT_GT(QLineF(before, camera.centre()).length(), 40);
}

TEST_F(Table, APickAndItsSelectionOutlastThePauseMenu)
{
    table.Click("moveButton").Click("roadButton");
    VirtualPad pad(screen);
    SteerTo(pad, "Dijon");
    const Selectable* dijon = Selected();
    pad.Press(SDL_CONTROLLER_BUTTON_START);
    table.Wait(0.5);
    // The menu has to take the selection away first, or finding Dijon selected at the end would
    // say nothing about its return.
    EXPECT_NE(Selected(), dijon);
    pad.Press(SDL_CONTROLLER_BUTTON_START);
    table.Wait(0.5);
    EXPECT_EQ(Selected(), dijon);
}
}
}
