#include "actions/actions.h"
#include "controller/morvane_markers.h"
#include "controller/remote/remote_play.h"
#include "controller/trade/trade.h"
#include "state/log_markers.h"
#include "state/sequences.h"
#include "support/fake_room.h"
#include "support/log_capture.h"
#include "support/scenario.h"
#include "support/test_game.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::Contains;
using testing::ElementsAre;

/// A scenario in which the test also sends what no honest member would.
class OnlineGame : public Scenario
{
public:
    using Scenario::Scenario;

    int LogSize() const { return Record().ActionLog.Size(); }

    /// Queues the action from the member at a seat, numbered against this machine's log plus `offset`.
    template <typename Action>
    void Send(Action action, int senderSeat, int offset = 0)
    {
        action.UID = LogSize() + offset;
        Room().Deliver(std::make_shared<Action>(std::move(action)), FakeRoom::MemberAt(senderSeat));
    }

    /// Whether what has been queued gets into the log.
    bool Accepts()
    {
        const int size = LogSize();
        StepFrames();
        return LogSize() > size;
    }

    void PlayTelegraph()
    {
        Play(InvokeEventCardAction{0, Hunter(0).Give("Speedy Telegraph"), EventPlayTriggers::Immediately});
        Room().Sent.clear();
    }
};

Task<> AskToDelay(GameState&, GameController& controller)
{
    co_await controller.Decide<BecomeDelayedAction>(
        1, {.human = [](IUIDelegate&) { return Task<>::Completed(); },
            .computer = [&] { return controller.Perform(BecomeDelayedAction{1}); },
            .declinesAsNobody = true});
}

TEST(RemotePlay, SendsLocalActionsOnlyAndDropsOldCopies)
{
    OnlineGame game({.Remote = {1}});
    game.Room().Sent.clear();
    const LogCapture log(Log::Level::Info);
    game.Play(PassAction{0}).Play(PassAction{1});
    EXPECT_THAT(Select(game.Room().Sent, &IGameAction::ToString), ElementsAre("PassAction:0"));

    game.Send(PassAction{1}, 1, -1);
    EXPECT_FALSE(game.Accepts());
    EXPECT_TRUE(log.Contains("Skipping Old Net Action: PassAction:1"));
}

TEST(RemotePlay, LogsItsOwnActionOnlyOnceTheRoomHasEchoedIt)
{
    OnlineGame game({.Remote = {1}});
    const int size = game.LogSize();
    game.Room().Away = true;
    EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
    const ActionPtr sent = game.Room().Sent.back();
    // The line went down with the action on it: the room has nothing, and neither has this game.
    game.Room().Messages.clear();
    game.StepFrames(5);
    EXPECT_EQ(game.LogSize(), size) << "nothing is played on alone";
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));
    EXPECT_TRUE(game.Controller().Remote()->AwaitsConfirmation());

    // The rejoin sends it again, and its echo is what the game logs.
    game.Room().Away = false;
    game.Room().SendAction(sent);
    game.StepFrames(3);
    EXPECT_EQ(game.LogSize(), size + 1);
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
    EXPECT_FALSE(game.Controller().Remote()->AwaitsConfirmation());
}

TEST(RemotePlay, TakesAnActionOnlyFromWhoeverPlaysItsSeat)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    game.Controller().ReassignSeat(3, PlayerType::AI);
    const auto accepts = [&](auto action, int sender) {
        game.Send(action, sender);
        return game.Accepts();
    };
    constexpr int leader = 1;
    constexpr int spectator = 9;
    EXPECT_FALSE(accepts(PassAction{0}, leader));
    EXPECT_FALSE(accepts(PassAction{2}, leader));
    EXPECT_FALSE(accepts(PassAction{2}, spectator));
    EXPECT_FALSE(accepts(PassAction{3}, 2));
    EXPECT_FALSE(accepts(PhaseConcludedMarker{}, 2));
    EXPECT_FALSE(accepts(TradeConcludedMarker{}, 2));
    EXPECT_FALSE(accepts(BecomeDelayedAction{NoSeat}, leader));
    EXPECT_FALSE(accepts(UpdateInfluenceAction{13}, leader));
    EXPECT_FALSE(accepts(GameOverMarker{}, leader));
    EXPECT_FALSE(accepts(RestAction{2, 9999}, 2));
    EXPECT_FALSE(accepts(PassAction{77}, 2));
    EXPECT_FALSE(accepts(YesNoChoiceAction{2, true}, 2));

    game.Play(PassAction{0});
    EXPECT_TRUE(accepts(PassAction{1}, leader));
    EXPECT_TRUE(accepts(PassAction{2}, 2));
    EXPECT_TRUE(accepts(PassAction{3}, leader));
}

TEST(RemotePlay, DropsATurnThatTheRulesRefuseAndPlaysOn)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    const LogCapture log;
    game.Play(PassAction{0});
    const int logged = game.LogSize();

    // Hunter 1 holds no ticket, so his screen offers him no train; and hunter 2 is not next.
    game.Send(MoveByRail(1, game.Node("Market"), game.Node("Port"), ConnectionType::RailWhite, true, true), 1);
    EXPECT_FALSE(game.Accepts());
    game.Send(PassAction{2}, 2);
    EXPECT_FALSE(game.Accepts());
    EXPECT_EQ(game.LogSize(), logged);
    EXPECT_TRUE(log.Contains("the player may not travel that way now"));
    EXPECT_TRUE(log.Contains("it is another hunter's turn"));

    game.Send(PassAction{1}, 1);
    EXPECT_TRUE(game.Accepts());
    game.Send(PassAction{2}, 2);
    EXPECT_TRUE(game.Accepts());
    EXPECT_EQ(game.Hunter(1).Location(), "Market");
}

TEST(SpeedyTelegraph, TheLeaderTurnsDownARequestThatTheRulesRefuseAndConfirmsTheNext)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    const LogCapture log;
    game.Send(MoveBySea(1, game.Node("Market"), game.Node("West Sea"), true), 1);
    game.StepFrames(3);

    EXPECT_TRUE(game.Room().Sent.empty());
    ASSERT_EQ(game.Room().ChatMessages.size(), 1U);
    const auto& notice = dynamic_cast<RejectedSpeedyTelegraphActionNotification&>(*game.Room().ChatMessages[0].Chat);
    EXPECT_THAT(notice.Action->ToString(), testing::StartsWith("MoveBySea:1"));

    game.Send(PassAction{1}, 1);
    game.StepFrames(3);
    EXPECT_THAT(Select(game.Room().Sent, &IGameAction::ToString), ElementsAre("PassAction:1"));
}

TEST(RemotePlay, AHostedComputerSeatIsItsHostsAndAnAbsentHoldersSeatTheLeaders)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    constexpr int leader = 1;
    game.Hunter(3)->Config.ReassignOnlinePlayer(PlayerType::AI, false, FakeRoom::MemberAt(2), 0);
    EXPECT_FALSE(game.Controller().IsLocalAI(3));
    game.Play(PassAction{0});
    game.Send(PassAction{1}, leader);
    game.Send(PassAction{2}, 2, 1);
    EXPECT_TRUE(game.Accepts());
    game.StepFrames(3);
    ASSERT_EQ(game.Logged<PassAction>().size(), 3U);

    game.Send(PassAction{3}, leader);
    EXPECT_FALSE(game.Accepts()) << "a seat that a member hosts is not the leader's";
    // The host has gone from the room, and nobody has said so here yet.
    game.Room().Players.erase(FakeRoom::MemberAt(2));
    game.Send(PassAction{3}, leader);
    EXPECT_TRUE(game.Accepts());
}

TEST(RemotePlay, TheLeadersComputerPlaysTheSeatOfAMemberWhoLeftBeforeTheGameBegan)
{
    const LogCapture log;
    OnlineGame game({.Remote = {1, 2}, .Departed = {2}, .PlacesPieces = false});
    EXPECT_TRUE(game.Controller().IsLocalAI(2));
    EXPECT_TRUE(game.Controller().IsRemotePlayer(1));
    EXPECT_TRUE(log.Contains(FakeRoom::MemberAt(2) + " had left the room before the game began here"));

    // A member who leaves once the game is under way is seen leaving in the room's order, as before.
    game.Room().Leave(FakeRoom::MemberAt(1));
    game.StepFrames();
    EXPECT_TRUE(game.Controller().IsLocalAI(1));
}

TEST(RemotePlay, TakesDebugEditsInABuildThatIsNotPublic)
{
    OnlineGame game({.Remote = {1}, .Services = {.IsPublicBuild = false}});
    game.Send(UpdateInfluenceAction{2}, 1);
    EXPECT_TRUE(game.Accepts());
}

TEST(RemotePlay, TakesADeclineByNobodyOnlyFromTheSeatThatWasAsked)
{
    OnlineGame game({.Remote = {1, 2}});
    game.Run(AskToDelay);
    EXPECT_EQ(game.View().WaitingFor, 1);
    game.Send(BecomeDelayedAction{NoSeat}, 2);
    EXPECT_FALSE(game.Accepts());
    game.Send(BecomeDelayedAction{NoSeat}, 1);
    EXPECT_TRUE(game.Accepts());
    EXPECT_EQ(game.View().WaitingFor, NoSeat);
}

TEST(SpeedyTelegraph, ARefusedTraderLogsHisClosingMarkerNoMoreThanTheOthersWhenATurnWasConfirmedFirst)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    game.Hunter(1).StartsAt("Port");
    game.PlayTelegraph();
    EXPECT_TRUE(game.Controller().EnqueueAction(TradeRequestAction{0, 1, false}).Result());
    // The leader confirms the request, his hunter turns it down, and he confirms the third hunter's turn, all before
    // this machine has closed the trade that was turned down.
    game.Send(TradeRequestAction{0, 1, false}, 1);
    game.Send(ConfirmTradeAction{1, 0, false, false}, 1, 1);
    game.Send(PassAction{2}, 1, 2);
    game.StepFrames(6);

    ASSERT_EQ(game.Logged<PassAction>().size(), 1U);
    ASSERT_THAT(Select(game.Room().Sent, &IGameAction::ToString), Contains("TradeConcludedMarker:-1"));
    // The others turn the marker down where it came, behind the pass: so does the machine that sent it.
    EXPECT_TRUE(game.Logged<TradeConcludedMarker>().empty());
    EXPECT_FALSE(game.Controller().Remote()->AwaitsConfirmation());
}

TEST(RemotePlay, ARefusedTraderClosesHisOwnRequest)
{
    OnlineGame game({.Remote = {1, 2}});
    game.Play(TradeRequestAction{2, 0, true}, ConfirmTradeAction{0, 2, false, true});
    game.Send(TradeConcludedMarker{}, 1);
    EXPECT_FALSE(game.Accepts());
    game.Send(TradeConcludedMarker{}, 2);
    EXPECT_TRUE(game.Accepts());
}

TEST(RemotePlay, ATraderCannotAcceptHisOwnProposal)
{
    OnlineGame game({.Remote = {2}});
    const EventCardRef card(game.Hunter(0).Give("Keepsake"));
    const Trade theft{.TraderOwnedEventCards = {card},
                      .TraderIdx = 2,
                      .TradeeIdx = 0,
                      .CurrentProposerIdx = 2,
                      .TradedEventCards = true,
                      .TradeAccepted = true};
    game.Play(TradeRequestAction{2, 0, true}, ConfirmTradeAction{0, 2, true, true});
    game.Send(TradeProposalAction{2, &theft}, 2);
    EXPECT_FALSE(game.Accepts());
    EXPECT_TRUE(game.Hunter(0).Has("Keepsake"));
    EXPECT_EQ(game.AskedSeat(), 2);
}

TEST(RemotePlay, ALeaversLastActionCountsAndTheComputerTakesOverFromThere)
{
    OnlineGame game({.Remote = {0, 1}});
    game.Send(PassAction{0}, 0);
    game.Room().Leave(FakeRoom::MemberAt(0));
    game.Room().Leave(FakeRoom::MemberAt(1));
    game.Send(PassAction{1}, 1, 1);
    game.StepFrames(2).Answer();

    EXPECT_THAT(Select(game.Logged<PassAction>(), &IGameAction::PlayerIdx), ElementsAre(0));
    EXPECT_TRUE(game.Controller().IsLocalAI(1));
    EXPECT_TRUE(game.State().PlayerFinishedActions(1));
}

TEST(RemotePlay, TheNewLeaderWritesTheMarkerThatTheOldOneLeftWithout)
{
    OnlineGame game({.Remote = {3}, .LeadsRoom = false});
    game.Play(PassAction{0}).Play(PassAction{1}).Play(PassAction{2});
    game.Send(PassAction{3}, 3);
    game.StepFrames(5);
    EXPECT_TRUE(game.State().Turn.IsDayPhase());

    game.Room().Leave(FakeRoom::MemberAt(3));
    game.StepFrames(3);
    EXPECT_TRUE(game.State().Turn.IsNightPhase());
    EXPECT_EQ(game.Room().Sent.back()->ToString(), "PhaseConcludedMarker:-1");
}

TEST(RemotePlay, QuittingEndsTheWaitForARemoteSeatAndLeavesTheRoom)
{
    OnlineGame game({.Remote = {1}, .PlacesPieces = false});
    game.Answer(HunterPlacementAction{0, game.Node("Port")});
    GameEvents::RequestGameExit(GameEvents::ExitMode::Quit);
    game.StepFrames();
    EXPECT_FALSE(game.Runner().IsRunning());
    EXPECT_FALSE(game.Room().HasPlayer(FakeRoom::LocalId));
}

TEST(SpeedyTelegraph, TheLeaderConfirmsTheFirstOfTwoActionsAndRejectsTheOther)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Send(PassAction{2}, 2);
    game.Send(PassAction{1}, 1);
    game.Send(BecomeDelayedAction{1}, 1, 1);
    game.StepFrames(3);

    EXPECT_THAT(Select(game.Room().Sent, &IGameAction::ToString), ElementsAre("PassAction:2"));
    EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
    EXPECT_FALSE(game.Hunter(1)->IsDelayed());
    ASSERT_EQ(game.Room().ChatMessages.size(), 1U);
    const auto& notice = dynamic_cast<RejectedSpeedyTelegraphActionNotification&>(*game.Room().ChatMessages[0].Chat);
    EXPECT_EQ(notice.Action->ToString(), "PassAction:1");
}

TEST(SpeedyTelegraph, TheLeaderTakesTheRoomsCopyOfARequestItConfirmedAsHistoryAndTurnsNothingDown)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Send(PassAction{2}, 2);
    game.StepFrames(3);
    ASSERT_EQ(game.Logged<PassAction>().size(), 1U);

    // A leader who rejoins is given again everything that the room keeps, the requests that he confirmed among it.
    game.Send(PassAction{2}, 2, -1);
    game.Send(PassAction{1}, 1);
    game.StepFrames(3);
    EXPECT_TRUE(game.Room().ChatMessages.empty());
    EXPECT_EQ(game.Logged<PassAction>().size(), 2U);
}

TEST(SpeedyTelegraph, TheLeaderConfirmsARequestThatHeHearsTwiceOnceAndTurnsNothingDown)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    // Sent again after a rejoin, and both copies are with him before his confirmation has come back.
    game.Send(PassAction{1}, 1);
    game.Send(PassAction{1}, 1);
    game.StepFrames(3);
    EXPECT_THAT(Select(game.Room().Sent, &IGameAction::ToString), ElementsAre("PassAction:1"));
    EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
    EXPECT_TRUE(game.Room().ChatMessages.empty()) << "the request that he confirmed is turned down";
}

TEST(SpeedyTelegraph, AMembersRequestStaysAwaitedOverARejoinAndGoesAgainOnlyIfTheRoomHasIt)
{
    for (const bool heardBack : {false, true})
    {
        SCOPED_TRACE(heardBack);
        OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
        game.PlayTelegraph();
        EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
        // A copy that never came back goes again with whatever else the line lost, not from here.
        if (!heardBack)
            game.Room().Messages.clear();
        game.StepFrames(2);
        game.Room().Rejoined.Raise();
        game.StepFrames(2);
        EXPECT_TRUE(game.Controller().Remote()->AwaitsConfirmation());
        EXPECT_EQ(game.Room().Sent.size(), heardBack ? 2U : 1U);

        game.Send(PassAction{0}, 1);
        EXPECT_TRUE(game.Accepts());
        EXPECT_FALSE(game.Controller().Remote()->AwaitsConfirmation());
    }
}

// The room names the new leader before it tells of the old one's going. A request is for whoever led as it went, or as
// this machine rejoined: only his going, or this machine's coming back as leader, leaves it unanswered, and not even
// that where his answer already waits in the room. While it is awaited the game offers no other turn.
TEST(SpeedyTelegraph, AMembersRequestIsForgottenOnlyWhenTheLeaderThatItWentToLeaves)
{
    const std::string first = FakeRoom::MemberAt(1);
    const std::string second = FakeRoom::MemberAt(2);
    const struct
    {
        const char* Case;
        std::string LeaderAsItGoes;
        bool Rejoins;
        std::string NextLeader;
        std::string Leaver;
        bool AnswerWaits;
        bool Awaited;
    } cases[] = {
        {"a member who does not lead leaves", first, false, first, second, false, true},
        {"the leader leaves, and this machine leads next", first, false, FakeRoom::LocalId, first, false, false},
        {"the leader leaves, and another member leads next", first, false, second, first, false, false},
        {"the old leader's going is heard once the request went to the new one", second, false, second, first, false,
         true},
        {"the old leader's going is heard once a rejoin took the request to the new one", first, true, second, first,
         false, true},
        {"the leader leaves as his confirmation waits in the room, and this machine leads next", first, false,
         FakeRoom::LocalId, first, true, true},
        {"the leader leaves as his confirmation waits in the room, and another member leads next", first, false, second,
         first, true, true},
        {"this machine rejoins as the leader, and the old one left without answering", first, true, FakeRoom::LocalId,
         first, false, false},
        {"this machine rejoins as the leader as the old one's confirmation waits in the room", first, true,
         FakeRoom::LocalId, first, true, true},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.Case);
        OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
        game.PlayTelegraph();
        FakeRoom& room = game.Room();
        room.LeaderId = row.LeaderAsItGoes;
        EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
        game.StepFrames(2);
        const auto confirm = [&] {
            auto confirmation = std::make_shared<PassAction>(0);
            confirmation->UID = game.LogSize();
            room.Deliver(confirmation, room.LeaderId);
        };
        if (row.AnswerWaits)
            confirm();
        room.LeaderId = row.NextLeader;
        if (row.Rejoins)
            room.Rejoined.Raise();
        room.Leave(row.Leaver);
        // What the game screen asks before it offers the hunter a turn.
        const RemotePlay& remote = *game.Controller().Remote();
        EXPECT_EQ(remote.AwaitsConfirmation(), row.Awaited);
        if (!row.Awaited)
            continue;

        if (!row.AnswerWaits)
            confirm();
        EXPECT_TRUE(game.Accepts());
        EXPECT_FALSE(remote.AwaitsConfirmation());
        EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
    }
}

TEST(SpeedyTelegraph, ALeaderWhoLostHisGameTakesHisOwnAnswersFromTheRoomsHistoryAndJudgesNothingAgain)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    // What the room kept: a request, and the answer that this machine gave it as leader before its process died.
    game.Send(PassAction{1}, 1);
    game.Send(PassAction{1}, 0);
    game.Room().Messages.back().SenderId = FakeRoom::LocalId;
    game.Room().Messages.back().SentByLeader = true;
    game.StepFrames(3);
    EXPECT_TRUE(game.Room().Sent.empty()) << "nothing is confirmed a second time";
    EXPECT_TRUE(game.Room().ChatMessages.empty()) << "nor turned down";
    EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
}

TEST(SpeedyTelegraph, ALeaderBackInTheRoomTurnsDownARequestWhosePlaceHisAnswerGaveToAnother)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    // What the room gives a leader who comes back: his answer to one hunter, another hunter's request made at the
    // same place, and the answer again. Only the first hunter's request is answered; the other waits to hear so.
    const auto answer = [&] {
        game.Send(PassAction{2}, 0);
        game.Room().Messages.back().SenderId = FakeRoom::LocalId;
        game.Room().Messages.back().SentByLeader = true;
    };
    answer();
    game.Send(PassAction{1}, 1);
    answer();
    game.StepFrames(3);

    EXPECT_THAT(Select(game.Logged<PassAction>(), &IGameAction::PlayerIdx), ElementsAre(2));
    ASSERT_EQ(game.Room().ChatMessages.size(), 1U) << "the request made too late is turned down, not left unanswered";
    const auto& notice = dynamic_cast<RejectedSpeedyTelegraphActionNotification&>(*game.Room().ChatMessages[0].Chat);
    EXPECT_EQ(notice.Action->ToString(), "PassAction:1");
}

TEST(SpeedyTelegraph, TheLeaderAnswersEveryRequestThatHeDropsBehindOneHeTurnsDown)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Send(PassAction{2}, 2);
    game.StepFrames(3);
    ASSERT_EQ(game.Logged<PassAction>().size(), 1U);

    // The first was sent before the other hunter's turn was heard of; the second again after a rejoin, at the next
    // place, by a machine that counted the first as answered and now waits for this one.
    const int next = game.LogSize();
    game.Send(PassAction{1}, 1, -1);
    game.Send(PassAction{1}, 1);
    game.StepFrames(3);
    EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
    const auto refused = [&] {
        std::vector<int> places;
        for (const RoomChat& chat : game.Room().ChatMessages)
            places.push_back(dynamic_cast<RejectedSpeedyTelegraphActionNotification&>(*chat.Chat).Action->UID);
        return places;
    };
    EXPECT_THAT(refused(), ElementsAre(next - 1, next));
}

TEST(SpeedyTelegraph, TheLeaderTurnsDownARequestThatAnotherTurnOvertookAsTheRaceItIsNotAParting)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Send(PassAction{2}, 2);
    game.StepFrames(3);
    ASSERT_EQ(game.Logged<PassAction>().size(), 1U);
    const LogCapture log;

    // Sent for the same place before the other hunter's turn was heard of: its sender logged nothing there.
    game.Send(PassAction{1}, 1, -1);
    game.StepFrames(3);

    EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
    ASSERT_EQ(game.Room().ChatMessages.size(), 1U);
    EXPECT_FALSE(log.Contains("differs from"));
}

TEST(SpeedyTelegraph, TheLeaderTakesWhatFollowsARequestHeTurnsDownAsEveryOtherMachineTakesIt)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Run(AskToDelay);
    // Back from a dropped line, a machine sends again the request that another turn had overtaken, and then its
    // answer to the question that the game asks now.
    game.Send(PassAction{1}, 1, -1);
    game.Send(BecomeDelayedAction{1}, 1);
    game.StepFrames(3);

    EXPECT_TRUE(game.Hunter(1)->IsDelayed());
    ASSERT_EQ(game.Room().ChatMessages.size(), 1U);
    const auto& notice = dynamic_cast<RejectedSpeedyTelegraphActionNotification&>(*game.Room().ChatMessages[0].Chat);
    EXPECT_EQ(notice.Action->ToString(), "PassAction:1");
}

TEST(SpeedyTelegraph, ALeaderAwayFromTheRoomLeavesWhatCameForWhenHeIsBack)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Send(PassAction{1}, 1);
    game.Room().Away = true;
    game.StepFrames(3);
    EXPECT_TRUE(game.Logged<PassAction>().empty());

    game.Room().Away = false;
    game.StepFrames(3);
    EXPECT_THAT(Select(game.Room().Sent, &IGameAction::ToString), ElementsAre("PassAction:1"));
    EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
}

TEST(SpeedyTelegraph, ALeaderSendsAgainAfterHisRejoinARefusalThatHisConnectionTookDownWithIt)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Send(PassAction{2}, 2);
    game.Send(PassAction{1}, 1);
    game.Room().ChatsLost = 1;
    game.StepFrames(3);
    EXPECT_TRUE(game.Room().ChatMessages.empty());

    game.Room().Rejoined.Raise();
    ASSERT_EQ(game.Room().ChatMessages.size(), 1U);
    const auto& notice = dynamic_cast<RejectedSpeedyTelegraphActionNotification&>(*game.Room().ChatMessages[0].Chat);
    EXPECT_EQ(notice.Action->ToString(), "PassAction:1");
    game.Room().Rejoined.Raise();
    EXPECT_EQ(game.Room().ChatMessages.size(), 1U) << "a refusal heard back is not sent again";
}

TEST(SpeedyTelegraph, TheLeaderLetsNoTurnActionIntoAnotherSeatsDecision)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Run(AskToDelay);
    game.Send(PassAction{2}, 2);
    EXPECT_FALSE(game.Accepts());
    EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
    EXPECT_EQ(game.Room().ChatMessages.size(), 2U);
    game.Answer(BecomeDelayedAction{1});
    EXPECT_TRUE(game.Logged<PassAction>().empty());
}

TEST(SpeedyTelegraph, OtherMachinesLogOnlyWhatTheLeaderSendsBack)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    game.PlayTelegraph();
    game.Play(PassAction{0});
    game.Send(PassAction{2}, 2);
    EXPECT_FALSE(game.Accepts());
    EXPECT_EQ(game.Room().Sent.size(), 1U);

    game.Send(PassAction{0}, 1);
    EXPECT_TRUE(game.Accepts());
    game.Send(PassAction{0}, 1, -1);
    EXPECT_FALSE(game.Accepts());
}

TEST(SpeedyTelegraph, TheLeaderOrdersEveryTurnStepButNoCardThatAnswersAQuestion)
{
    OnlineGame game({.Remote = {1, 2}});
    const int card = game.Hunter(0).Give("Keepsake");
    const RemotePlay& remote = *game.Controller().Remote();
    const auto needs = [&](const IGameAction& action) { return remote.NeedsAuthority(action); };
    EXPECT_TRUE(needs(DefeatedPassAction{0}));
    EXPECT_TRUE(needs(BecomeUndelayedAction{0}));
    EXPECT_TRUE(needs(BatsMovementTrigger{0}));
    EXPECT_TRUE(needs(InvokeEventCardAction{0, card, EventPlayTriggers::AsAction}));
    EXPECT_TRUE(needs(InvokeEventCardAction{0, card, EventPlayTriggers::Night}));
    EXPECT_FALSE(needs(InvokeEventCardAction{0, card, EventPlayTriggers::ImmediatelyOptional}));
    EXPECT_FALSE(needs(InvokeEventCardAction{0, card, EventPlayTriggers::PreCombat}));
    EXPECT_FALSE(needs(InvokeEventCardAction{MorvaneSeat, card, EventPlayTriggers::AsAction}));
}

TEST(SpeedyTelegraph, AMachineTurnedDownSendsNoOtherTurnUntilTheLeaderHasSaidSo)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    game.PlayTelegraph();
    EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
    const RemotePlay& remote = *game.Controller().Remote();
    EXPECT_TRUE(remote.AwaitsConfirmation());

    // Another hunter's turn took the place that this one was sent for: it is bound to be turned down.
    game.Send(PassAction{3}, 1);
    EXPECT_TRUE(game.Accepts());
    EXPECT_TRUE(remote.AwaitsConfirmation());

    auto refused = std::make_shared<PassAction>(0);
    refused->UID = game.LogSize() - 1;
    game.Room().ChatMessages.push_back(
        {std::make_shared<RejectedSpeedyTelegraphActionNotification>(refused), FakeRoom::MemberAt(1), true});
    game.Room().ChatReceived.Raise(game.Room().ChatMessages.back());
    EXPECT_FALSE(remote.AwaitsConfirmation());
}

TEST(SpeedyTelegraph, AMachineWhoseRequestTheLeaderConfirmedWhereAnotherActionCameFirstMayActAgain)
{
    OnlineGame game({.Remote = {1, 2, 3}, .LeadsRoom = false});
    game.PlayTelegraph();
    game.Send(TradeRequestAction{2, 3, false}, 1);
    game.Send(ConfirmTradeAction{3, 2, false, false}, 3, 1);
    game.StepFrames(3);
    EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
    const RemotePlay& remote = *game.Controller().Remote();
    const LogCapture log;

    // The leader confirmed the pass, but the refused trader's closing marker had reached the room first.
    game.Send(TradeConcludedMarker{}, 2);
    game.Send(PassAction{0}, 1);
    game.StepFrames(3);
    ASSERT_EQ(game.Logged<TradeConcludedMarker>().size(), 1U);
    EXPECT_TRUE(game.Logged<PassAction>().empty());
    EXPECT_FALSE(remote.AwaitsConfirmation()) << "he may act again";
    EXPECT_FALSE(log.Contains("differs from")) << "the leader drops it too: the race that he settles";
}

TEST(SpeedyTelegraph, ARequestThatReachesTheLeaderOnlyOnceTheTelegraphIsOverHoldsNoTurn)
{
    OnlineGame game({.Phase = TimePhase::Night, .Remote = {1, 2}, .LeadsRoom = false});
    game.Hunter(0).Wounded(1);
    game.PlayTelegraph();
    game.State().PlayerAt(MorvaneSeat).Config.Type = PlayerType::AI;
    const RemotePlay& remote = *game.Controller().Remote();
    const LogCapture log(Log::Level::Info);

    // Started again, this machine plays on from what the room kept while the rest of it is still on the way, and its
    // hunter asks for a place that the rest fills: the leader's answer to its first life there, the other hunters'
    // turns and the end of the night. Its request reaches the leader behind them, in Morvane's phase, where he orders
    // no turn of a hunter's and drops it as old without a word.
    game.Room().BeforeNextEcho = [&] {
        const int place = game.LogSize();
        const auto confirmed = [&](auto action, int offset) {
            action.UID = place + offset;
            game.Room().Deliver(std::make_shared<decltype(action)>(std::move(action)), game.Room().LeaderId);
        };
        confirmed(RestAction{0, game.State().PlayerAt(0).RequireLocation().ID}, 0);
        for (const int seat : {1, 2, 3})
            confirmed(PassAction{seat}, seat);
        confirmed(PhaseConcludedMarker{}, 4);
    };
    EXPECT_TRUE(game.Controller().EnqueueAction(PassAction{0}).Result());
    const ActionPtr request = game.Room().Sent.back();
    ASSERT_EQ(remote.AwaitedAction(), request);
    game.StepFrames(10);

    EXPECT_TRUE(log.Contains("Skipping Old Net Action: PassAction:0"));
    EXPECT_TRUE(remote.AwaitedAction() != request) << "nobody will answer it";
    EXPECT_THAT(Select(game.Room().Sent, &IGameAction::BaseToString), Contains("MorvanePassPhaseAction:4"))
        << "the computer plays the seat that this machine hosts";
}

TEST(SpeedyTelegraph, AMemberTakesALeaderWhoPlaysOnFromTheRoomsKeepingAsTheRaceToo)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    game.PlayTelegraph();
    game.Send(PassAction{2}, 1);
    game.StepFrames(3);
    ASSERT_EQ(game.Logged<PassAction>().size(), 1U);
    const LogCapture log;

    // Started again, the leader plays on from what the room kept while the rest of it is on the way: he confirms anew
    // at the place of his earlier confirmation, and sends what he does not order there.
    game.Send(PassAction{1}, 1, -1);
    game.Send(YesNoChoiceAction{1, true}, 1, -1);
    game.StepFrames(3);
    EXPECT_EQ(game.Logged<PassAction>().size(), 1U);
    EXPECT_FALSE(log.Contains("differs from"));
}

TEST(SpeedyTelegraph, WhatComesForAPlaceThatTheLeaderFilledIsTheRaceThoughHeDoesNotOrderIt)
{
    OnlineGame game({.Remote = {1, 2}});
    game.PlayTelegraph();
    game.Send(PassAction{2}, 2);
    game.StepFrames(3);
    ASSERT_EQ(game.Logged<PassAction>().size(), 1U);
    const LogCapture log(Log::Level::Info);

    // Judged as one that he does not order, as a request is once the telegraph is over: a machine started again
    // plays on from the room's keeping, and asks for places that the rest of it fills.
    game.Send(YesNoChoiceAction{1, true}, 1, -1);
    EXPECT_FALSE(game.Accepts());
    EXPECT_TRUE(log.Contains("Skipping Old Net Action: YesNoChoiceAction"));
    EXPECT_FALSE(log.Contains("differs from"));
}

TEST(RemotePlay, AComputerWhoseCardsAnotherEntryOvertookLeavesThatEntryToThePhaseAndDecidesAgain)
{
    OnlineGame game({.Phase = TimePhase::Morvane, .Computer = {MorvaneSeat}, .Remote = {1, 2}});
    game.StandMorvaneStill();
    // A machine started again on the folder of one whose process was lost plays on from what the room kept of its
    // game, while the rest of it is still on the way: its computer chooses anew where the room holds its first
    // choice, here a pass without cards, at the same place.
    game.Room().BeforeNextEcho = [&] {
        auto pass = std::make_shared<MorvanePassPhaseAction>(MorvaneSeat);
        pass->UID = game.LogSize();
        game.Room().Deliver(pass, FakeRoom::LocalId);
    };
    game.Room().Sent.clear();
    game.PlayComputerAction();

    EXPECT_EQ(game.Logged<MorvanePassPhaseAction>().size(), 1U);
    EXPECT_NE(game.State().Turn.Phase, TimePhase::Morvane) << "the pass ends his phase, as on every other machine";
    EXPECT_THAT(Select(game.Room().Sent, &IGameAction::BaseToString), ElementsAre("InvokeEventCardsAction:4"))
        << "he sends nothing built on cards that never ran";
}

TEST(RemotePlay, SaysSoWhenADroppedCopyIsNotWhatItsPlaceInTheLogHolds)
{
    OnlineGame game({.Remote = {1}});
    game.Play(PassAction{0});
    const LogCapture log;
    game.Send(PassAction{1}, 1, -1);
    EXPECT_FALSE(game.Accepts());
    EXPECT_TRUE(log.Contains("The dropped PassAction:1 differs from PassAction:0"));
}

TEST(SpeedyTelegraph, NeedsNoLeaderWhenOneMachineHasAllTheHunters)
{
    OnlineGame game({.Remote = {MorvaneSeat}, .LeadsRoom = false});
    game.Room().Seats = 2;
    game.PlayTelegraph();
    game.Play(PassAction{2});
    EXPECT_TRUE(game.State().PlayerFinishedActions(2));
}

TEST(MorvaneMarkers, AreSavedAndSentWhenLocalAndOnlyShownWhenRemote)
{
    OnlineGame game({.Computer = {3}, .Remote = {1, 2}});
    const CVKNode& mill = game.State().RequireNode(game.Node("Mill"));
    Seats shown;
    const Subscription listening =
        GameChatEvents::PlaceMorvaneLocationMarker.Subscribe([&](int seat, BoardPoint) { shown.push_back(seat); });
    const auto receive = [&](int node, int seat, int sender) {
        game.Room().ChatMessages.push_back(
            {std::make_shared<MorvaneLocationMarkerNetworkMessage>(node, seat), FakeRoom::MemberAt(sender)});
    };

    game.Controller().Markers().PlaceMorvaneLocationMarker(0, mill).Result();
    EXPECT_EQ(game.Room().ChatMessages.size(), 1U);
    receive(9999, 1, 1);
    receive(0, 1, 1);
    receive(mill.ID, -3, 1);
    receive(mill.ID, 2, 1);
    receive(mill.ID, 3, 1);
    receive(mill.ID, 1, 1);
    game.StepFrames(2);

    EXPECT_THAT(shown, ElementsAre(1));
    EXPECT_THAT(game.Record().MorvaneMarkerNodeIds, ElementsAre(mill.ID, 0, 0, 0));
}

TEST(MorvaneMarkers, AComputerSeatsMarkerIsShownFromTheMemberWhoHostsIt)
{
    OnlineGame game({.Remote = {1, 2}});
    game.Hunter(3)->Config.ReassignOnlinePlayer(PlayerType::AI, false, FakeRoom::MemberAt(2), 0);
    const CVKNode& mill = game.State().RequireNode(game.Node("Mill"));
    Seats shown;
    const Subscription listening =
        GameChatEvents::PlaceMorvaneLocationMarker.Subscribe([&](int seat, BoardPoint) { shown.push_back(seat); });
    const auto receive = [&](int seat, int sender) {
        game.Room().ChatMessages.push_back(
            {std::make_shared<MorvaneLocationMarkerNetworkMessage>(mill.ID, seat), FakeRoom::MemberAt(sender)});
        game.StepFrames(2);
    };

    receive(3, 1);
    receive(3, 2);
    // His host gone, the leader plays the seat on, and sends its markers.
    game.Room().Players.erase(FakeRoom::MemberAt(2));
    game.Room().ChatMessages.push_back(
        {std::make_shared<MorvaneLocationMarkerNetworkMessage>(mill.ID, 3), FakeRoom::MemberAt(1), true});
    game.StepFrames(2);

    EXPECT_THAT(shown, ElementsAre(3, 3));
}

TEST(MorvaneMarkers, AfterAHandoverTheLeaderMarksForTheComputerSeatAndTheLeaverNoLonger)
{
    OnlineGame game({.Remote = {1, 2}, .LeadsRoom = false});
    constexpr int leader = 1;
    const CVKNode& mill = game.State().RequireNode(game.Node("Mill"));
    Seats shown;
    const Subscription listening =
        GameChatEvents::PlaceMorvaneLocationMarker.Subscribe([&](int seat, BoardPoint) { shown.push_back(seat); });
    const auto receive = [&](int sender) {
        game.Room().ChatMessages.push_back({std::make_shared<MorvaneLocationMarkerNetworkMessage>(mill.ID, 2),
                                            FakeRoom::MemberAt(sender), sender == leader});
        game.StepFrames(2);
    };
    // The leader's computer marks before it acts: this machine has taken no action since the member went.
    game.Room().Leave(FakeRoom::MemberAt(2));
    receive(leader);
    EXPECT_THAT(shown, ElementsAre(2)) << "the leader's is the computer seat's";
    receive(2);
    EXPECT_THAT(shown, ElementsAre(2)) << "the leaver's comes too late";
}

// The whole game comes at once: waiting in the room as this machine starts, which it replays, or all together once it
// is live and far behind. The leader's confirmations under "Speedy Telegraph" among it come long before this machine's
// game is at their place, and each is judged only once it is there: none is dropped as unexpected.
TEST(RemotePlay, AMachineThatGetsAWholeGameAtOnceReachesEveryHashOfTheLeader)
{
    PersistentGameState played;
    {
        Scenario game({.Seed = 3, .SaveVersion = 27, .Computer = {0, 1, 2, 3, 4}});
        played = game.PlayToEnd().Record();
    }
    played.Config.GameType = GameConfig::eGameType::Network;
    const auto hashes = [](const PersistentGameState& record) {
        return Select(record.ActionLog.Actions(), &GameActionLog::ActionLogEntry::ResultingHash);
    };
    for (const bool live : {false, true})
    {
        SCOPED_TRACE(live ? "delivered once the game is live" : "waiting as the game starts");
        FakeRoom room;
        room.LeaderId = FakeRoom::MemberAt(0);
        room.SaveVersion = 27;
        const auto deliver = [&] {
            for (const auto& entry : played.ActionLog.Actions())
                room.Deliver(entry.Action, room.LeaderId);
        };
        if (!live)
            deliver();
        const LogCapture log(Log::Level::Info);
        TestGame follower(TestContent(), NullUIDelegate::Instance(), {.Room = &room});
        follower.Runner.RunController(played.Config);
        if (live)
        {
            for (int frame = 0; frame < 10; ++frame)
                follower.Step();
            ASSERT_FALSE(follower.Runner.State().Preloading);
            deliver();
        }
        follower.StepToEnd();

        const auto lines = [&](std::string_view text) {
            return std::ranges::count_if(log.Lines,
                                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        EXPECT_GT(lines("Dequeuing Net Action (during Speedy Telegraph)"), 0);
        EXPECT_EQ(lines("which the game does not wait for"), 0);
        EXPECT_EQ(follower.Runner.PersistentState().SaveVersion, 27);
        EXPECT_EQ(hashes(follower.Runner.PersistentState()), hashes(played));
        EXPECT_TRUE(room.Sent.empty());
    }
}

/// A live view that notes when it is mounted and what it is told to show.
class WatchingView final : public NullUIDelegate
{
public:
    Task<> MountRoutine(GameState&, GameController& controller) override
    {
        MountedAt = controller.Pipeline().ActionLog().Size();
        return Task<>::Completed();
    }
    Task<> RunOkDialog(std::string, std::string, std::string, std::vector<std::string>) override { return Box(); }
    Task<> RunOkDialog(std::string, LocaleParam, std::string, std::vector<LocaleParam>) override { return Box(); }
    Task<> RunOkDialog(std::string, std::vector<NoticeLine>) override { return Box(); }
    Task<> UpdatePhase(bool) override { return Box(); }

    /// The size of the log as the view came up.
    std::optional<int> MountedAt;
    int Shown = 0;

private:
    Task<> Box()
    {
        ++Shown;
        return Task<>::Completed();
    }
};

TEST(RemotePlay, AMachineBackInItsRoomTakesWhatWasPlayedAsAReplayAndShowsOnlyTheLiveEnd)
{
    PersistentGameState played;
    {
        Scenario game({.Seed = 3, .SaveVersion = 27, .Computer = {0, 1, 2, 3, 4}});
        played = game.PlayToEnd().Record();
    }
    played.Config.GameType = GameConfig::eGameType::Network;
    const auto& entries = played.ActionLog.Actions();
    const int all = static_cast<int>(entries.size());
    ASSERT_TRUE(IsA<GameOverMarker>(*entries.back().Action));
    // The room holds the game up to some point in its middle, where the leader has not played on yet; or the whole
    // game and the leader's marker of its end, which is never logged from the room.
    for (const int kept : {all / 2, all})
    {
        SCOPED_TRACE(kept);
        FakeRoom room;
        room.LeaderId = FakeRoom::MemberAt(0);
        room.SaveVersion = 27;
        for (int index = 0; index < kept; ++index)
            room.Deliver(entries[index].Action, room.LeaderId);

        WatchingView view;
        TestGame returning(TestContent(), view, {.Room = &room});
        returning.Runner.RunController(played.Config);
        returning.StepUntil([&] { return view.MountedAt.has_value(); });
        ASSERT_TRUE(view.MountedAt) << "the view comes up";
        const int taken = kept == all ? all - 1 : kept;
        EXPECT_EQ(*view.MountedAt, taken) << "once everything that the room kept has been played";
        EXPECT_EQ(view.Shown, 0) << "nothing of what is past is shown";
        const auto& log = returning.Runner.PersistentState().ActionLog.Actions();
        ASSERT_GE(static_cast<int>(log.size()), taken);
        // At the middle the last of them is still under way: it waits for what the leader plays next.
        for (int index = 0; index + 1 < taken; ++index)
            EXPECT_EQ(log[index].ResultingHash, entries[index].ResultingHash) << "entry " << index;
    }
}

TEST(SeatRoles, KnowWhoSitsAtThisDevice)
{
    {
        const Scenario game({.Computer = {0, 1, 2, 3}});
        EXPECT_TRUE(game.Controller().Seating().IsOnlyLocalHumanMorvane());
        EXPECT_FALSE(game.Controller().Seating().IsOnlyLocalHumanAllHunters());
    }
    Scenario game({.Remote = {2, 3, 4}, .LeadsRoom = false});
    const SeatRoles& seats = game.Controller().Seating();
    EXPECT_FALSE(seats.IsOnlyLocalHumanAllHunters());
    game.Hunter(1)->Config.LocalGamePlayerID = 0;
    EXPECT_TRUE(seats.IsOnlyLocalHumanAllHunters());

    game.Room().Leave(FakeRoom::MemberAt(3));
    EXPECT_TRUE(seats.IsRemoteAI(3) && seats.IsRemotePlayer(3) && seats.HasDisconnected(3));
    EXPECT_FALSE(seats.HasPhaseMarkerAuthority() || seats.HasDisconnected(2) || seats.IsRemotePlayer(NoSeat));
}
}
}
