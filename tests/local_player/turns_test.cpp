/*
 * Plays turns through the screen and compares what the player is shown with what the rules have
 * recorded. A test arranges its scenario, opens the table, clicks controls by name or lets a rules
 * task run, and then reads the bar, the texts on show and the logged actions. The scenario mostly
 * comes before Open, because opening brings up the turn to be played. Later tests share one device
 * among several people, or put seats on other machines, where a fake room's signals and messages
 * are raised by hand and a wait lets the game respond.
 */
#include "actions/actions.h"
#include "controller/remote/remote_play.h"
#include "dialogs/cards/card_animation_dialog.h"
#include "dialogs/cards/card_invoke_dialog.h"
#include "dialogs/game_dialogs.h"
#include "engine/selection/selection.h"
#include "game_screen/notifications/notification_service.h"
#include "local_player/movement/routes.h"
#include "state/sequences.h"
#include "support/fake_room.h"
#include "support/game_table.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Bar = Gameplay::ActionBars::Bar;

// It takes the table itself, so a chain of clicks can be passed straight in: the clicks are done
// first, and the bar is read after them.
Bar BarOf(const GameTable& table)
{
    return table.View().bars()->bar();
}

int LogSize(const GameTable& table)
{
    return table.Game.Record().ActionLog.Size();
}

// The view is changed through the HUD's own call instead of a click on the seal, so it works even
// where a notice covers the seals.
void PressSeal(GameTable& table, int seat)
{
    table.View().hud()->playerHud()->ChangeViewedUser(seat);
    table.Wait();
}

bool HandIsFaceUp(const GameTable& table)
{
    return table.View().hand()->isActivePlayer();
}

// Refuses whatever action is about to be queued. The answer is a finished task, so the refusal
// itself adds no delay.
struct Veto final : IGameActionHandler
{
    Task<bool> CanQueueAction(ActionPtr) override { return Task<bool>::FromResult(false); }
    void ProcessAction(const IGameAction&) override {}
};

TEST(HunterTurn, AMoveByRoadIsPickedConfirmedAndLoggedOnce)
{
    GameTable table({.Computer = {MorvaneSeat}});
    table.Game.Hunter(0).StartsAt("Bordeaux").Holds("Fast Horses").Holds("Express").Holds("Hired Scouts");
    table.Open().Screen.Screenshot("turn_bar");
    EXPECT_THAT(table.Screen.ClippedTexts(), IsEmpty());

    table.Click("moveButton").Click("roadButton").Screen.Screenshot("turn_road");
    table.Click("Tours").Screen.Screenshot("turn_confirm");
    table.Click("No");
    // The PathFinder's node is where the piece stands on the map, and Location is where the rules
    // have the hunter. They part while a move is being picked, and a No has to bring them together
    // again.
    EXPECT_EQ(table.Game.Hunter(0)->PathFinder.GetNode(), table.Game.Hunter(0)->Location);
    EXPECT_THAT(table.Game.Logged<MoveAction>(), IsEmpty());

    table.Click("Tours").Click("Yes");
    EXPECT_EQ(table.Game.Hunter(0).Location(), "Tours");
    EXPECT_EQ(table.Game.Logged<MoveAction>().size(), 1U);
    // The move ends his turn, so the view has gone on to the next hunter's seat.
    EXPECT_EQ(table.Viewed(), 1);
}

TEST(HunterTurn, ASupplyShowsTheHunterTheFaceOfEachCardHeDraws)
{
    GameTable table({.Computer = {MorvaneSeat}});
    table.Game.Hunter(0).StartsAt("Bordeaux");
    table.Open();
    Gameplay::CardAnimationDialog& notice = table.View().dialogs()->CardReceive();
    std::vector<QString> seen;
    const QMetaObject::Connection watching =
        QObject::connect(&notice, &Gameplay::CardAnimationDialog::faceUpChanged, [&] {
            // The signal also fires when the card is turned face down, and the title counts only
            // while the face is up.
            if (notice.faceUp())
                seen.push_back(notice.title());
        });
    table.Click("supplyButton").Click("Yes").Wait(6);
    // The lambda writes to a local list that is destroyed before the table and its dialogs, so the
    // connection must not last until then.
    QObject::disconnect(watching);
    EXPECT_THAT(table.Game.Logged<SupplyAction>(), testing::SizeIs(1));
    EXPECT_THAT(seen, testing::Contains(QString("Lord Tressolin receives a card")));
}

// He supplies by keys, and presses Enter to close the notice of his card just as it goes by itself, when the next
// hunter's turn comes up in its place: the press is for the notice, and opens nothing of that turn. A press a moment
// later is the next hunter's.
TEST(HunterTurn, AKeyPressedForACardNoticeThatHasJustGoneByItselfDoesNothing)
{
    GameTable table({.Computer = {MorvaneSeat}});
    table.Game.Hunter(0).StartsAt("Bordeaux");
    table.Open();
    Gameplay::CardAnimationDialog& notice = table.View().dialogs()->CardReceive();
    const auto enter = [&] {
        table.Screen.Press(Qt::Key_Return);
        table.Wait(0.1);
    };
    table.Screen.Find<Engine::Selectable>("supplyButton").Select();
    enter();
    enter();
    table.Wait(0.5);
    ASSERT_TRUE(table.Screen.Shows("Yes"));
    enter();
    table.Screen.RunUntil([&] { return notice.IsOpen(); });
    // All three must hold at once: the next hunter is in view, the notice is gone and his bar is
    // up. The limit is generous because nobody closes the notice here; it has to run its time.
    table.Screen.RunUntil([&] { return table.Viewed() == 1 && !notice.IsOpen() && BarOf(table) == Bar::Hunter; },
                          Seconds{20});
    // Without key navigation, an Enter that opens nothing would prove nothing about the notice.
    ASSERT_TRUE(Engine::Selection::Current().IsNavigating());
    enter();
    // The full second gives a wrongly taken press the time to show its effect. It also lets the
    // moment pass in which a press still counts as the notice's, so the next Enter is a real one.
    EXPECT_EQ(BarOf(table.Wait(1)), Bar::Hunter) << "the press was the notice's";

    enter();
    EXPECT_EQ(BarOf(table.Wait(0.4)), Bar::Travel) << "the next press is his";
}

TEST(HunterTurn, EachWayOfTravelReplacesThePickBeforeIt)
{
    GameTable table;
    table.Game.Hunter(0).StartsAt("Bordeaux").Holds("Express");
    table.WithoutConfirmations().Open().Click("moveButton").Click("seaButton");
    // Escape gives up the whole pick at sea: the hunter's own bar is back and the prompt for a
    // place is gone.
    table.Screen.Press(Qt::Key_Escape);
    EXPECT_EQ(BarOf(table.Wait()), Bar::Hunter);
    EXPECT_FALSE(table.Screen.Shows("Choose where"));

    // Road is chosen first and rail second, so a road pick left standing would show up as a wrong
    // connection or as a second move.
    table.Click("moveButton").Click("roadButton").Click("railButton").Click("Pamplona").Wait();
    const auto moves = table.Game.Logged<MoveAction>();
    ASSERT_EQ(moves.size(), 1U);
    EXPECT_EQ(moves[0]->TypeOfConnection, ConnectionType::RailYellow);
}

TEST(HunterTurn, ARailJourneyTakesAColourThatItsBudgetPaysFor)
{
    GameTable table;
    table.Game.Hunter(0).StartsAt("Bordeaux").EmptyHanded();
    const GameState& state = table.Game.State();
    // The request names white rail every time, and only the budgets differ, so a change of colour
    // in the answer comes from what can be paid.
    const auto colourToParis = [&](int white, int yellow) {
        const Gameplay::MoveRequest request{0, ConnectionType::RailWhite, white, yellow};
        return Gameplay::Reach(request, state).RouteTo(state.RequireNode(table.Game.Node("Paris"))).Connection;
    };
    EXPECT_EQ(colourToParis(2, 2), ConnectionType::RailWhite);
    // One step of white no longer gets to Paris, while two of yellow still do, so the route
    // changes colour although white was asked for.
    EXPECT_EQ(colourToParis(1, 2), ConnectionType::RailYellow);

    // With the budgets left at their defaults there is no rail to travel on, and the reach is
    // empty instead of holding the starting place.
    const Gameplay::MoveRequest withoutTicket{0, ConnectionType::RailWhite};
    EXPECT_TRUE(Gameplay::Reach(withoutTicket, state).IsEmpty());
}

TEST(HunterTurn, AVetoPutsThePieceAndTheBarBack)
{
    // Declared before the table, so it is destroyed after the pipeline that it is added to.
    Veto veto;
    GameTable table;
    table.Game.Hunter(0).StartsAt("Bordeaux");
    table.WithoutConfirmations().Open().Game.Controller().Pipeline().AddActionHandler(veto);

    table.Click("moveButton").Click("roadButton").Click("Tours");
    // The vetoed move had already sent the piece towards Tours, so its node shows whether it was
    // brought back.
    EXPECT_EQ(table.Game.Hunter(0)->PathFinder.GetNode()->Name, "Bordeaux");
    // The way back leads from the travel bar to the hunter's bar. The pass is vetoed as well, so
    // that bar is still there after it.
    EXPECT_EQ(BarOf(table.Click("backButton").Click("passButton")), Bar::Hunter);
}

TEST(HunterTurn, NumberKeysPressOnlyButtonsThatAreShownAndUncovered)
{
    GameTable table;
    table.Open();
    const int logged = LogSize(table);
    const auto press = [&](Qt::Key key) {
        table.Screen.Press(key);
        table.Wait(0.6);
    };

    press(Qt::Key_4);
    EXPECT_FALSE(table.Screen.Shows("Should")) << "he is too healthy to rest";
    // The portrait opens a box over the bar, so the key that follows is pressed while the pass
    // button is covered.
    table.View().hud()->playerHud()->CharacterPortraitButton();
    table.Wait();
    press(Qt::Key_2);
    press(Qt::Key_Escape);
    // Now another hunter's seal is in view, and the key must not pass for the hunter whose turn it
    // is.
    PressSeal(table, 1);
    press(Qt::Key_2);
    table.Screen.Screenshot("turn_aside");
    EXPECT_FALSE(table.Screen.Shows("Should"));
    EXPECT_EQ(LogSize(table), logged);

    table.Click("returnButton");
    // The same key does work once his own bar is back, which shows that the earlier presses were
    // refused for their circumstances and not because the key is dead.
    press(Qt::Key_2);
    table.Click("Yes");
    ASSERT_EQ(table.Game.Logged<PassAction>().size(), 1U);
    EXPECT_EQ(table.Game.Logged<PassAction>()[0]->PlayerIdx, 0);
}

TEST(HunterTurn, ASuspicionIsMarkedWithoutTouchingTheLog)
{
    GameTable table;
    table.Open();
    const int logged = LogSize(table);
    // Leaving without a mark has to restore the bar just as making one does.
    EXPECT_EQ(BarOf(table.Click("markerButton").Click("returnButton")), Bar::Hunter);

    table.Click("markerButton").Click("France").Click("Paris");
    // The mark is kept in the record beside the action log, so it is found there while the log
    // keeps its length.
    EXPECT_EQ(table.Game.Record().MorvaneMarkerNodeIds[0], table.Game.Node("Paris"));
    EXPECT_EQ(LogSize(table), logged);
    EXPECT_EQ(BarOf(table), Bar::Hunter);
}

TEST(HotSeat, AForcedActionIsAnnouncedOnceAndAfterTheHandOver)
{
    GameTable table;
    table.Game.Hunter(0).Change([](Player& hunter) { hunter.SetDelayed(true); });
    // The list gives the person who plays each seat, Morvane's last. Here the first hunter is one
    // person and the second another, so the device changes hands as soon as the first turn is
    // over.
    table.SeatPeople({0, 1, 1, 1, 2}).Open();
    EXPECT_TRUE(table.Screen.Shows("Hand the game to Lord Tressolin"));
    EXPECT_TRUE(table.Click("OK").Screen.Shows("recovering"));

    table.Click("OK").Screen.Screenshot("hand_over");
    // The recovery uses up his turn, and the notice for the next person already stands in front.
    EXPECT_EQ(table.Game.Logged<BecomeUndelayedAction>().size(), 1U);
    EXPECT_TRUE(table.Screen.Shows("Lord Tressolin, hand the game to"));
    // Until the next person confirms that he has the device, the hand stays face down, whoever is
    // looking.
    EXPECT_FALSE(HandIsFaceUp(table));
    EXPECT_TRUE(HandIsFaceUp(table.Click("OK")));
}

TEST(HotSeat, AForcedActionThatTheRulesRefuseIsAnnouncedOnceAndLeavesThePlayerHisBar)
{
    GameTable table({.Computer = {MorvaneSeat}});
    table.Game.Hunter(0).Change([](Player& hunter) { hunter.SetDelayed(true); });
    // So that the rules refuse his recovery: the hunters' turns go on in a phase in which nobody may take one.
    table.Game.Arrange([](GameState& state) { state.Turn.Phase = TimePhase::Dawn; });
    table.Open();
    // Read after Open, so the count leaves out whatever the opening itself has logged.
    const int logged = LogSize(table);
    ASSERT_TRUE(table.Screen.Shows("recovering"));

    // The capture starts just before the recovery is confirmed, so the list must hold that one
    // refusal and nothing else.
    const LogCapture log;
    table.Click("OK").Wait(1);
    EXPECT_FALSE(table.Screen.Shows("recovering")) << "the refused recovery is offered again";
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("Refusing BecomeUndelayedAction")));
    EXPECT_EQ(LogSize(table), logged);
    EXPECT_EQ(BarOf(table), Bar::Hunter);
}

TEST(HotSeat, ALookAtMorvanesSealDoesNotSpareTheNotice)
{
    GameTable table;
    table.SeatPeople({0, 0, 0, 0, 1}).Open().Click("OK");
    // The view is now on Morvane's seat while the hunters' player still holds the device. Seat in
    // view and seat in possession are different things, and only the second may turn the hand up.
    PressSeal(table, MorvaneSeat);
    EXPECT_FALSE(HandIsFaceUp(table));

    // The switch goes to a seat that is already in view, which must not be taken as a reason to
    // skip the hand-over.
    table.Run([](GameState&, GameController& controller) {
        return controller.UIDelegate().SwitchToPlayer(MorvaneSeat, true, true, true);
    });
    EXPECT_TRUE(table.Screen.Shows("Hand the game to Morvane"));
    EXPECT_FALSE(HandIsFaceUp(table));
    EXPECT_TRUE(HandIsFaceUp(table.Click("OK")));
}

TEST(HotSeat, MorvanesSecretsLeaveTheScreenWhileAHunterBorrowsTheDevice)
{
    GameTable table({.Phase = TimePhase::Morvane});
    // Three separate signs of what Morvane may see: his piece on the map, his hand and the scene's
    // point of view. They are read anew at each call, and the checks demand that all of them
    // change together.
    const auto showsSecrets = [&] {
        return std::array{table.Game.Morvane()->PathFinder.IsVisible(), HandIsFaceUp(table),
                          Gameplay::SceneGame::IsViewedByMorvane()};
    };
    table.SeatPeople({0, 0, 0, 0, 1}).Open().Screen.Screenshot("morvane_hand_over");
    EXPECT_TRUE(table.Screen.Shows("Hand the game to Morvane"));
    EXPECT_THAT(showsSecrets(), testing::Each(false));
    table.Click("OK").Screen.Screenshot("morvane_bar");
    EXPECT_THAT(showsSecrets(), testing::Each(true));

    // The loan is kept in a local and not waited for, since it stays open while the test presses
    // the buttons of the person who borrows.
    Task<> loan = table.Context().Seat().PassControlToPlayer(MorvaneSeat, 0);
    table.Wait().Screen.Screenshot("morvane_lends");
    EXPECT_THAT(showsSecrets(), testing::Each(false));
    table.Click("OK");
    // Going to the hunter's seal and back to Morvane's does not end the loan, so his own seal
    // shows no secrets either.
    PressSeal(table, 0);
    PressSeal(table, MorvaneSeat);
    EXPECT_THAT(showsSecrets(), testing::Each(false));

    // Giving the device back takes two steps: the button ends the loan, and the notice must then
    // be confirmed before anything is shown.
    table.Click("returnButton").Click("OK");
    EXPECT_THAT(showsSecrets(), testing::Each(true));
}

// Online, a hunter of another machine may move while this one's hunter is being called to the device, and the rules
// then ask Morvane here whether he plays a card on it.
TEST(HotSeat, MorvaneAskedWhileAHunterIsCalledToTheDeviceGetsItBackWithANoticeOfHisOwn)
{
    GameTable table({.Phase = TimePhase::Morvane});
    table.SeatPeople({0, 0, 0, 0, 1}).Open().Click("OK");
    ASSERT_EQ(table.Holder(), MorvaneSeat);

    Gameplay::HotSeat& device = table.Context().Seat();
    Task<> toHunter = device.SwitchToPlayer(0, /*passControl*/ true);
    table.Wait();
    ASSERT_TRUE(table.Screen.Shows("hand the game to Lord Tressolin"));
    // The second call arrives while the first is still waiting for its OK. It has to queue behind
    // that notice, neither replacing it nor finishing at once.
    Task<> toMorvane = device.SwitchToPlayer(MorvaneSeat, /*passControl*/ true);
    table.Wait();
    EXPECT_FALSE(toMorvane.IsDone());

    table.Click("OK");
    // One OK answers one notice: the hunter's call is done, and only now does Morvane's notice
    // come up, with the hand still hidden.
    EXPECT_TRUE(toHunter.IsDone());
    EXPECT_TRUE(table.Screen.Shows("hand the game to Morvane"));
    EXPECT_FALSE(HandIsFaceUp(table));
    table.Click("OK");
    EXPECT_TRUE(toMorvane.IsDone());
    EXPECT_EQ(table.Holder(), MorvaneSeat);
    EXPECT_EQ(table.Viewed(), MorvaneSeat);
    EXPECT_TRUE(HandIsFaceUp(table));
}

// A hunter of another machine may play a card while this one's hunter is being called to the device: the card waits
// for him to take it, and his hand stays hidden from Morvane until then.
TEST(HotSeat, ACardPlayedElsewhereWhileAHunterIsCalledWaitsForHimToTakeTheDevice)
{
    GameTable table({.Remote = {2}});
    // Give returns the card's number, which the dialog further down needs to name the same card.
    const int card = table.Game.Hunter(2).Give("Sense of Emergency");
    table.SeatPeople({0, 0, 0, 0, 1}).Open().Click("OK");
    // Morvane's player is made the holder first, so that calling the hunter afterwards really
    // moves the device from one person to another.
    Task<> toMorvane = table.Context().Seat().SwitchToPlayer(MorvaneSeat, /*passControl*/ true);
    table.Wait().Click("OK");
    ASSERT_TRUE(toMorvane.IsDone());
    ASSERT_EQ(table.Holder(), MorvaneSeat);

    Task<> toHunter = table.Context().Seat().SwitchToPlayer(0, /*passControl*/ true);
    table.Wait();
    ASSERT_TRUE(table.Screen.Shows("the game to"));
    table.Run([&](GameState&, GameController& controller) {
        return controller.UIDelegate().RunInvokeCardDialog(2, EventCardRef(card), "ui_card_invoked", true);
    });
    // The card's dialog was asked for behind an open hand-over, so neither the card nor the
    // hunter's hand may show yet.
    EXPECT_FALSE(table.Screen.Shows("Sense of Emergency"));
    EXPECT_FALSE(HandIsFaceUp(table));

    // The OK belongs to the hand-over alone. The card appears after it and still waits to be read.
    table.Click("OK");
    EXPECT_TRUE(toHunter.IsDone());
    EXPECT_TRUE(table.Screen.Shows("Sense of Emergency"));
    EXPECT_FALSE(table.Screen.Shows("the game to"));
    EXPECT_EQ(table.Holder(), 0);
    EXPECT_TRUE(HandIsFaceUp(table));
}

TEST(MorvaneTurn, HeMovesLeavesAnEncounterAndEndsHisTurn)
{
    GameTable table({.Phase = TimePhase::Morvane});
    table.Game.Morvane().StartsAt("Madrid");
    // The finish button is pressed before he has moved, and the empty log shows that his phase
    // cannot be ended yet.
    table.WithoutConfirmations().Open().Click("finishButton");
    EXPECT_THAT(table.Game.Logged<MorvanePassPhaseAction>(), IsEmpty());

    table.Click("prowlButton").Screen.Screenshot("morvane_move");
    table.Click("Valencia").Screen.Screenshot("morvane_encounter");
    // Submitting the carousel accepts the encounter that it offers, without picking one by name.
    table.View().dialogs()->Carousel().Submit();
    // How long the move and the card take is not fixed, so the test waits for his bar to return
    // instead of for a set time.
    table.Screen.RunUntil([&] { return BarOf(table) == Bar::Morvane; });
    EXPECT_EQ(table.Game.Morvane().Location(), "Valencia");
    // The newest place stands at the front of the trail, so this is Valencia, with the encounter
    // he has just left there.
    EXPECT_TRUE(table.Game.State().LocationTrail.front()->HasEncounterCard());

    table.Wait().Click("finishButton");
    EXPECT_EQ(table.Game.Logged<MorvanePassPhaseAction>().size(), 1U);
}

TEST(MorvaneTurn, CorneredHeTakesOnePenaltyAndMayThenMove)
{
    GameTable table({.Phase = TimePhase::Morvane});
    table.Game.Trail({"Castle Morvane", "Vilna", "Kiev", "Lemberg"});
    // Confirms that this trail really leaves him no move. Otherwise the penalty would be tested in
    // a position that never calls for one.
    ASSERT_FALSE(table.Game.State().CanPlayerMove(*table.Game.Morvane()));
    table.Open();
    // The number of notices is left open: each is confirmed as it comes, until none with an OK is
    // on the screen.
    while (table.Wait().Screen.Shows("OK"))
        table.Click("OK");

    EXPECT_EQ(table.Game.Logged<MorvaneTakePenalty>().size(), 1U);
    EXPECT_TRUE(table.View().bars()->usable().contains("prowl"));
}

TEST(RoomNotices, OnlyTheLeadersWordOfASkippedMoveIsHeeded)
{
    GameTable table({.Remote = {1}});
    auto& notices = table.Screen.Services().Get<Gameplay::NotificationService>();
    table.Open();
    Player& hunter = *table.Game.Hunter(0);
    // The piece is set down in Paris while the rules keep the hunter where he was, as if a move
    // had been shown and not yet granted.
    hunter.PathFinder.SetNode(&table.Game.State().RequireNode(table.Game.Node("Paris")));
    const auto skip = [&](int seat, bool byLeader) {
        const auto move = std::make_shared<MoveByRoad>(seat, 1, 2, true);
        table.Game.Room().ChatMessages.push_back(
            {std::make_shared<RejectedSpeedyTelegraphActionNotification>(move), FakeRoom::MemberAt(1), byLeader});
        table.Wait();
    };

    // The first message names the right seat but does not come from the leader. The second comes
    // from the leader but names SeatCount, one past the last seat. Both are taken out of the
    // room's messages, and neither moves the piece.
    skip(0, false);
    skip(SeatCount, true);
    EXPECT_THAT(table.Game.Room().ChatMessages, IsEmpty());
    EXPECT_NE(hunter.PathFinder.GetNode(), hunter.Location);

    // Right seat and right sender together: the piece goes back to the hunter's real place.
    skip(0, true);
    EXPECT_EQ(hunter.PathFinder.GetNode(), hunter.Location);
    EXPECT_THAT(notices.ConsumeNotification().Description, testing::StartsWith("Lord Tressolin could not move"));
    // One notice was found and no more are left, so the two messages that were not heeded
    // announced nothing.
    EXPECT_FALSE(notices.NotificationsAvailable());
}
}

TEST(RoomNotices, ARoomGoneForGoodEndsThePickOnTheMapAndItsPrompt)
{
    GameTable table({.Remote = {1}});
    table.Game.Hunter(0).StartsAt("Bordeaux");
    table.Open().Click("moveButton").Click("seaButton");
    ASSERT_TRUE(table.Screen.Shows("Choose where"));

    table.Game.Room().Lost.Raise();
    table.Wait();
    EXPECT_FALSE(table.Screen.Shows("Choose where")) << "nothing beneath the final notice asks for a place";
    // With the room gone nobody is offered a turn, so the hunter's own bar must not come back in
    // place of the pick.
    EXPECT_EQ(BarOf(table), Bar::None);
    EXPECT_TRUE(table.Screen.Shows("The hunt is over"));
}

TEST(RoomNotices, ARoomGoneForGoodWhileThePauseStandsOpenEndsTheTurnLineBeneathIt)
{
    GameTable table({.Remote = {1}});
    table.Open().Click("pauseButton");
    ASSERT_TRUE(table.Screen.Shows("Paused"));
    // The final notice must not be there yet, so that finding it later can be put down to the
    // loss.
    ASSERT_FALSE(table.Screen.Shows("The hunt is over"));

    table.Game.Room().Lost.Raise();
    table.Wait();
    EXPECT_TRUE(table.Screen.Shows("The hunt is over"));
    EXPECT_EQ(BarOf(table), Bar::None);
}

TEST(RoomNotices, AMoveUnderWayAsTheRoomIsLostForGoodAsksNothingAndGoesNowhere)
{
    // Lost while the piece still walks, and while the question stands open.
    for (const double walked : {0.05, 1.5})
    {
        SCOPED_TRACE(walked);
        GameTable table({.Remote = {1}});
        table.Game.Hunter(0).StartsAt("Bordeaux");
        table.Open().Click("moveButton").Click("roadButton");
        // Counted before the destination is clicked, so anything sent on account of this move
        // would show.
        const size_t sent = table.Game.Room().Sent.size();
        table.Screen.Click("Tours");
        table.Wait(walked);
        // Makes sure each round is in the state it stands for: after 0.05 seconds the question has
        // not come up, after 1.5 it has.
        ASSERT_EQ(table.Screen.Shows("to Tours?"), walked > 1);

        table.Game.Room().Lost.Raise();
        table.Wait();
        EXPECT_FALSE(table.Screen.Shows("to Tours?"));
        // Nobody answered the question, yet the piece must not stay at Tours or somewhere along
        // the road.
        EXPECT_EQ(table.Game.Hunter(0)->PathFinder.GetNode(), table.Game.Hunter(0)->Location) << "put back";
        EXPECT_EQ(table.Game.Room().Sent.size(), sent);
        EXPECT_EQ(BarOf(table), Bar::None);
    }
}

TEST(RoomNotices, AMoveThatACardAsksForAsTheRoomIsLostForGoodWaitsForTheEndAndBreaksNothing)
{
    // Lost while the piece still walks, and while the question stands open: the rules wait on this move, and there is
    // no answer for it now.
    for (const double walked : {0.05, 1.5})
    {
        SCOPED_TRACE(walked);
        GameTable table({.Remote = {1}});
        table.Game.Hunter(0).StartsAt("Bordeaux");
        // The move is asked for by the rules and not by a button, so a task of the game is waiting
        // for its result when the room goes.
        table.Open().Run([](GameState&, GameController& controller) {
            return controller.UIDelegate().CardHunterMovement(0, 2, ConnectionType::Road, false, true);
        });
        const size_t sent = table.Game.Room().Sent.size();
        table.Screen.Click("Tours");
        table.Wait(walked);
        ASSERT_EQ(table.Screen.Shows("to Tours?"), walked > 1);

        // Opened right before the loss, so any error it holds comes from the loss itself.
        const LogCapture log;
        table.Game.Room().Lost.Raise();
        EXPECT_NO_THROW(table.Wait(3)) << "the game broke off as if the hunter had nowhere to go";
        EXPECT_THAT(log.Errors, IsEmpty());
        EXPECT_FALSE(table.Screen.Shows("to Tours?"));
        EXPECT_FALSE(table.Screen.Shows("Choose where"));
        EXPECT_EQ(table.Game.Room().Sent.size(), sent);
        EXPECT_TRUE(table.Screen.Shows("The hunt is over"));
    }
}

// Under the telegraph a member's move goes to the leader, who may answer after the rejoin or while the line was down:
// his confirmation comes with what the room kept, his refusal is lost with the line. Either way the move is awaited,
// and no other offered, until the answer is heard.
TEST(RoomNotices, AMoveSentAsTheLineDropsIsAwaitedOverTheRejoinAndNoOtherIsOffered)
{
    for (const bool refused : {false, true})
    {
        SCOPED_TRACE(refused);
        // This machine is an ordinary member here, so its move is a request that somebody else has
        // to grant.
        GameTable table({.Remote = {1, 2, 3}, .LeadsRoom = false});
        table.Game.Hunter(0).StartsAt("Bordeaux");
        const int telegraph = table.Game.Hunter(0).Give("Speedy Telegraph");
        table.Game.Arrange(
            [telegraph](GameState& state) { state.EventState.AddInPlayCard(EventCardRef(telegraph), 0); });
        FakeRoom& room = table.Game.Room();
        // Whatever was sent while the table was set up is dropped, because the list is later
        // compared entry by entry.
        room.Sent.clear();
        const RemotePlay& remote = *table.Game.Controller().Remote();
        const LogCapture log;
        ASSERT_TRUE(table.Game.State().IsSpeedyTelegraph());
        table.WithoutConfirmations().Open().Click("moveButton").Click("seaButton").Click("Bay of Biscay");
        ASSERT_THAT(room.Sent.back()->ToString(), testing::StartsWith("MoveBySea:0"));
        // The move is kept as it was first sent, for comparison with the repeat and as the subject
        // of the leader's answer.
        const ActionPtr move = room.Sent.back();
        // The request is out but not yet granted, so this count does not include the move.
        const int logged = LogSize(table);
        ASSERT_TRUE(remote.AwaitsConfirmation());

        // The line is down for one wait and then returns. The signal is raised after the flag is
        // cleared, so whoever hears it finds the room reachable again.
        room.Away = true;
        table.Wait();
        room.Away = false;
        room.Rejoined.Raise();
        table.Wait();
        EXPECT_TRUE(remote.AwaitsConfirmation());
        EXPECT_EQ(BarOf(table), Bar::None) << "a second move is offered while the first is awaited";
        ASSERT_THAT(Select(room.Sent, &IGameAction::ToString), ElementsAre(move->ToString(), move->ToString()))
            << "the leader hears the request again, since his refusal would be lost";
        // The repeat carries the same UID, which marks it as the same move and not a second one
        // with the same text.
        EXPECT_EQ(room.Sent.back()->UID, move->UID);

        if (refused)
        {
            // A refusal travels as a chat message, marked as the leader's. It is put in the list
            // first and then announced, so the listeners find it there.
            room.ChatMessages.push_back(
                {std::make_shared<RejectedSpeedyTelegraphActionNotification>(move), FakeRoom::MemberAt(1), true});
            room.ChatReceived.Raise(room.ChatMessages.back());
        }
        else
        {
            // A confirmation is the move itself, delivered back from the leader.
            room.Deliver(move, FakeRoom::MemberAt(1));
        }
        table.Wait();
        EXPECT_FALSE(remote.AwaitsConfirmation());
        // A refused move adds nothing to the log, and a confirmed one adds exactly one entry, even
        // though the request went out twice.
        EXPECT_EQ(LogSize(table), logged + (refused ? 0 : 1));
        EXPECT_EQ(table.Game.Hunter(0).Location(), refused ? "Bordeaux" : "Bay of Biscay");
        // After a refusal he is offered his travel again; after a confirmation the turn has gone
        // to a seat on another machine, and no bar is shown.
        EXPECT_EQ(BarOf(table), refused ? Bar::Travel : Bar::None) << "the bar follows the game";
        EXPECT_THAT(log.Errors, IsEmpty());
    }
}

TEST(RoomNotices, AMemberWhoseLineDropsIsLeftToTheRoomsBarAndNamedWhenTheComputerTakesHisSeat)
{
    GameTable table({.Remote = {1}});
    auto& notices = table.Screen.Services().Get<Gameplay::NotificationService>();
    table.Open();
    const std::string name = table.Game.State().PlayerAt(1).Config.PlayerName;
    // Reading a notice also removes it, so each call gives the next one, and an empty text means
    // that none is waiting.
    const auto next = [&] { return notices.NotificationsAvailable() ? notices.ConsumeNotification().Description : ""; };

    // The bar over the game says so, and how long he is waited for: a notice here would say it a second time.
    table.Game.Room().PlayerDropped.Raise(FakeRoom::MemberAt(1));
    EXPECT_EQ(next(), "");
    table.Game.Room().PlayerReturned.Raise(FakeRoom::MemberAt(1));
    // This name belongs to no seat, so its return must leave no notice behind the one for the real
    // member.
    table.Game.Room().PlayerReturned.Raise("a member who watches");
    EXPECT_EQ(next(), name + "'s line is back: he plays his own seat again.");
    EXPECT_EQ(next(), "") << "nobody who holds no seat is named";
    table.Game.Room().PlayerDropped.Raise(FakeRoom::MemberAt(1));

    table.Game.Room().Leave(FakeRoom::MemberAt(1));
    table.Wait();
    // The line was dropped a second time just before, and the next notice is already the one about
    // his leaving: the drop has again said nothing here.
    EXPECT_EQ(next(), name + " has left the game: the computer plays his seat now.");
    EXPECT_TRUE(table.Game.State().PlayerAt(1).IsAI());
}

TEST(RoomNotices, AMemberWhoHoldsTwoSeatsIsToldOfForBoth)
{
    GameTable table({.Remote = {1}});
    // The third seat gets the same online identity as the second, so one member of the room now
    // plays two hunters. This is done before Open, while the table is still being laid.
    table.Game.State().Config.Players[2].OnlineID = FakeRoom::MemberAt(1);
    auto& notices = table.Screen.Services().Get<Gameplay::NotificationService>();
    table.Open();
    const std::string name = table.Game.State().PlayerAt(1).Config.PlayerName;
    const auto next = [&] { return notices.NotificationsAvailable() ? notices.ConsumeNotification().Description : ""; };

    table.Game.Room().PlayerDropped.Raise(FakeRoom::MemberAt(1));
    table.Game.Room().PlayerReturned.Raise(FakeRoom::MemberAt(1));
    // One notice speaks for both seats. It uses the name of the first and says "seats", where a
    // member with a single seat gets "seat".
    EXPECT_EQ(next(), name + "'s line is back: he plays his own seats again.");

    table.Game.Room().Leave(FakeRoom::MemberAt(1));
    table.Wait();
    EXPECT_EQ(next(), name + " has left the game: the computer plays his seats now.");
    EXPECT_TRUE(table.Game.State().PlayerAt(1).IsAI());
    EXPECT_TRUE(table.Game.State().PlayerAt(2).IsAI());
}

// A box that only tells holds the game on the machine that shows it. Online that machine also plays the computer's
// seats and orders the others' turns, so for anybody but a person of its own the box is news: the game goes on beneath
// it.
TEST(RoomNotices, ABoxAboutAComputerOrRemoteSeatHoldsTheGameOnlyOffline)
{
    // One row of the table below: who plays which seats, whose card the box is about, and whether
    // the game should stand still until the box is closed.
    struct Case
    {
        std::string Name;
        ScenarioOptions Options;
        int Seat;
        bool Holds;
    };
    for (const Case& test : {
             // The first and last rows differ just in the remote seat. That seat makes the game an
             // online one, and it alone turns the computer's card from a box that holds the game
             // into news.
             Case{"the computer's card, online", {.Computer = {1}, .Remote = {MorvaneSeat}}, 1, false},
             Case{"a remote hunter's card", {.Remote = {1}}, 1, false},
             Case{"his own card, online", {.Computer = {1}, .Remote = {MorvaneSeat}}, 0, true},
             Case{"the computer's card, offline", {.Computer = {1}}, 1, true},
         })
    {
        SCOPED_TRACE(test.Name);
        GameTable table(test.Options);
        const int card = table.Game.Hunter(test.Seat).Give("Sense of Emergency");
        table.Open().Run([&](GameState&, GameController& controller) {
            return controller.UIDelegate().RunInvokeCardDialog(test.Seat, EventCardRef(card), "ui_card_invoked", true);
        });
        const Gameplay::CardInvokeDialog& box = table.View().dialogs()->CardInvoke();
        EXPECT_EQ(box.State, Gameplay::AnimatedDialog::DialogState::Opened) << "the box is there to be read";
        // The road being between turns means that nothing is keeping the game, so holding is its
        // opposite. The first row, for instance, expects the road to be free with the box still
        // open.
        EXPECT_EQ(!table.Game.Controller().Road().IsBetweenTurns(), test.Holds);

        table.Click("OK");
        // Once the box is closed nothing may be left waiting, whether it held the game or not.
        EXPECT_TRUE(table.Game.Controller().Road().IsBetweenTurns());
        EXPECT_EQ(box.State, Gameplay::AnimatedDialog::DialogState::Closed);
    }
}

TEST(RoomNotices, AReportOnAnotherMachinesTurnIsNewsAndOneOnTheTurnOfThisMachinesPlayerHoldsTheGame)
{
    for (const bool remoteOnTurn : {true, false})
    {
        SCOPED_TRACE(remoteOnTurn ? "a remote hunter's turn" : "his own turn");
        // The first hunter is on turn. With seat 0 remote the turn belongs to another machine;
        // with seat 1 remote it is played here. Both games are online, so only the owner of the
        // turn differs.
        GameTable table({.Remote = {remoteOnTurn ? 0 : 1}});
        table.Open().Run([](GameState&, GameController& controller) {
            // The report has no lines of its own, so the title is what shows that the box is open.
            return controller.UIDelegate().RunOkDialog("card_search_result", std::vector<NoticeLine>{});
        });
        EXPECT_TRUE(table.Screen.Shows("The Scouts Report"));
        // The box is still open at this point: on a remote turn the game is already free beneath
        // it, on his own it waits for the OK.
        EXPECT_EQ(table.Game.Controller().Road().IsBetweenTurns(), remoteOnTurn);
        table.Click("OK");
        EXPECT_TRUE(table.Game.Controller().Road().IsBetweenTurns());
    }
}
}
