/*
 * Plays one trade of event cards between hunters 2 and 0 along its different courses, and checks
 * what reached the view, the hands and the action log. `AskForTrade` brings a game to the point
 * where proposals are due, and `Proposal` builds the answers that a test then feeds in for both
 * seats. `TradeView` gathers the controller's requests into one ordered list, which shows whose
 * turn it was and who merely waited. The tests differ in where the seats are played, in who
 * answers, and in the save version, where 25 selects an older flow with separate response actions.
 */
#include "actions/actions.h"
#include "support/fake_room.h"
#include "support/scenario.h"
#include "support/test_game.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;

struct TradeView : ScriptedView
{
    // Notes who proposes, and whether a proposal came before this one. A missing trade counts as
    // "opens", since the pointer test comes before the flag is read.
    Task<> RunTradeDialog(int, int, int proposer, bool, std::optional<Trade> trade) override
    {
        return Note(fmt::format("{} {}", proposer, trade && trade->FirstProposalMade ? "replies" : "opens"));
    }

    Task<> PassControlToPlayer(int from, int to) override { return Note(fmt::format("{} to {}", from, to)); }
    Task<> CloseWaitTradeDialog() override { return Note("close"); }
    void OpenWaitTradeDialog(int, int, bool, std::optional<Trade>) override { Steps.emplace_back("watch"); }
    void StartWaitingForOtherPlayerTrade(int, int) override { Steps.emplace_back("others trade"); }
    void StopWaitingForOtherPlayerTrade(int, int) override { Steps.emplace_back("others done"); }
    void SetIsResolvingCards(bool value) override { IsResolving = value; }

    // The step is stored during the call and the returned task is already complete, so the
    // controller is not held up and the list keeps the order of the calls, mixed with those of the
    // plain void methods.
    Task<> Note(std::string step)
    {
        Steps.push_back(std::move(step));
        return Task<>::Completed();
    }

    std::vector<std::string> Steps;
    bool IsResolving = false;
};

/// Hunter 2, who trades event cards at any distance, asks hunter 0.
void AskForTrade(Scenario& game)
{
    game.Play(TradeRequestAction{2, 0, true});
    // Confirms for hunter 0 when he is the one asked and no confirmation is in the log yet. Where
    // the computer plays his seat, a second confirmation would be one too many.
    if (game.AskedSeat() == 0 && game.Logged<ConfirmTradeAction>().empty())
        game.Answer(ConfirmTradeAction{0, 2, true, true});
}

/// Hunter 0 ends up with `given`, and hunter 2 with `kept`, in the words of both flows.
TradeProposalAction Proposal(int seat, EventCardRef given, EventCardRef kept, bool accepted = false)
{
    // Hunter 2 stays the trader whoever proposes; what changes is the proposer. `2 - seat` gives
    // the partner, 0 for seat 2 and 2 for seat 0, and so works for these two seats alone.
    const Trade trade{.TraderOwnedEventCards = {kept},
                      .TradeeOwnedEventCards = {given},
                      .TraderIdx = 2,
                      .CurrentProposerIdx = seat,
                      .OtherPlayerIdx = 2 - seat,
                      .TradedEventCards = true,
                      .TradeAccepted = accepted,
                      .TraderOfferedCards = {given}};
    return {seat, &trade};
}

TEST(TradeFlow, PassesTheDeviceBackAndForthUntilOneAccepts)
{
    TradeView view;
    Scenario game({.View = &view});
    const EventCardRef keepsake(game.Hunter(2).Give("Keepsake"));
    const EventCardRef inquiry(game.Hunter(2).Give("Inquiry"));
    AskForTrade(game);
    // Hunter 2 first offers the Keepsake, hunter 0 asks for the Inquiry instead, and hunter 2
    // accepts that. The last terms count, so the Inquiry changes hands and the Keepsake stays.
    game.Answer(Proposal(2, keepsake, inquiry), Proposal(0, inquiry, keepsake), Proposal(2, inquiry, keepsake, true));

    // Hunter 0 had the device last, because he confirmed the request, so it first goes from 0 to
    // 2. After that it changes hands before each further dialog.
    EXPECT_THAT(view.Steps, ElementsAre("0 to 2", "2 opens", "2 to 0", "0 replies", "0 to 2", "2 replies", "close"));
    EXPECT_TRUE(game.Hunter(0).Has("Inquiry") && game.Hunter(2).Has("Keepsake"));
    EXPECT_TRUE(game.State().PlayerFinishedActions(2));
    EXPECT_EQ(game.Controller().GetLastProcessedAction()->ToString(), "TradeConcludedMarker:-1");
    EXPECT_FALSE(view.IsResolving);
}

TEST(TradeFlow, CostsTheTraderHisActionEvenWhenTheOtherWalksAway)
{
    Scenario game;
    const EventCardRef card(game.Hunter(2).Give("Keepsake"));
    AskForTrade(game);
    // A null trade is how hunter 0 walks away from the offer.
    game.Answer(Proposal(2, card, {}), TradeProposalAction{0, nullptr});

    EXPECT_TRUE(game.View().ShowedNotice("trade_ended_no_cards_exchanged"));
    EXPECT_TRUE(game.Hunter(2).Has("Keepsake"));
    EXPECT_TRUE(game.State().PlayerFinishedActions(2));
}

TEST(TradeFlow, IsWatchedByALocalPartnerAndWaitedOutByEverybodyElse)
{
    for (const Seats& remote : {Seats{2}, Seats{2, 0}})
    {
        TradeView view;
        Scenario game({.Remote = remote, .LeadsRoom = false, .View = &view});
        const EventCardRef card(game.Hunter(2).Give("Keepsake"));
        AskForTrade(game);
        game.Answer(Proposal(2, card, {}), Proposal(0, card, {}, true));

        EXPECT_TRUE(game.Hunter(0).Has("Keepsake"));
        // With seat 2 alone remote, hunter 0 sits here: he watches the proposal being made and
        // then gets the dialog himself. With both seats remote no dialog opens, and the wait is
        // started and ended instead.
        if (remote.size() == 1)
            EXPECT_THAT(view.Steps, ElementsAre("0 to 2", "watch", "2 to 0", "0 replies"));
        else
            EXPECT_THAT(view.Steps, ElementsAre("0 to 2", "others trade", "2 to 0", "others done"));
    }
}

TEST(TradeFlow, IsNoLongerWatchedWhenTheLocalPartnersAnswerComesFromTheRoom)
{
    TradeView view;
    Scenario game({.Remote = {2}, .LeadsRoom = false, .View = &view});
    const EventCardRef card(game.Hunter(2).Give("Keepsake"));
    AskForTrade(game);
    // A machine that lost its game with its process plays it again from what the room kept, its own answers among them.
    const auto deliver = [&](TradeProposalAction proposal, int offset, const std::string& sender) {
        // Numbers the action by its place in the log. With N actions logged, offsets 0 and 1 give
        // N and N + 1, provided the log has not grown between the two deliveries.
        proposal.UID = game.Record().ActionLog.Size() + offset;
        game.Room().Deliver(std::make_shared<TradeProposalAction>(std::move(proposal)), sender);
    };
    deliver(Proposal(2, card, {}), 0, FakeRoom::MemberAt(2));
    deliver(Proposal(0, card, {}, true), 1, FakeRoom::LocalId);
    // Nothing is passed in, because both answers have already come through the room.
    game.Answer();

    EXPECT_TRUE(game.Hunter(0).Has("Keepsake"));
    // "0 replies" is missing, as no dialog was needed for an answer that was already there. The
    // watch therefore has to be ended by "close".
    EXPECT_THAT(view.Steps, ElementsAre("0 to 2", "watch", "2 to 0", "close"));
}

TEST(TradeFlow, TheComputerAcceptsInEitherFlow)
{
    for (const int version : {26, 25})
    {
        Scenario game({.SaveVersion = version, .Computer = {0}});
        const EventCardRef card(game.Hunter(2).Give("Keepsake"));
        AskForTrade(game);
        game.Answer(Proposal(2, card, {}));
        EXPECT_TRUE(game.Hunter(0).Has("Keepsake")) << version;
        // Proves that both flows were really run: the older one logs the computer's consent as a
        // response action, the newer one logs none.
        EXPECT_EQ(game.Logged<TradeProposalResponseAction>().size(), version == 25 ? 1U : 0U);
    }
}

TEST(TradeFlow, TheOlderOneSwapsRolesOnEachChangeAndMovesNothingWhenDeclined)
{
    Scenario game({.SaveVersion = 25});
    const EventCardRef card(game.Hunter(2).Give("Keepsake"));
    AskForTrade(game);
    // "Modified" turns hunter 0 from the one who answers into the one who proposes, so the next
    // proposal is his and the response to it is hunter 2's.
    game.Answer(Proposal(2, card, {}), TradeProposalResponseAction{0, TradeResponse::Modified}, Proposal(0, card, {}),
                TradeProposalResponseAction{2, TradeResponse::Declined});

    EXPECT_TRUE(game.Hunter(2).Has("Keepsake"));
    EXPECT_TRUE(game.Logged<TradeAction>().at(0)->DeclinedTrade);
    EXPECT_EQ(game.Logged<TradeConcludedMarker>().size(), 1U);
}

TEST(TradeFlow, AGameResumedInTheMiddleShowsTheTradeAgain)
{
    PersistentGameState saved;
    {
        Scenario game;
        AskForTrade(game);
        // The record is taken after hunter 2's proposal, with hunter 0's answer still due. The
        // proposal names no cards, since the test is about the point reached and not the goods.
        saved = game.Answer(Proposal(2, {}, {})).Record();
    }
    TradeView view;
    TestGame resumed(TestContent(), view);
    resumed.Runner.Run(saved);
    resumed.StepUntil([&] { return view.Steps.size() == 2; });
    // The steps before the save, "0 to 2" and "2 opens", are not shown again; the view takes up
    // the trade at the answer that is due.
    EXPECT_THAT(view.Steps, ElementsAre("2 to 0", "0 replies"));
    EXPECT_TRUE(view.IsResolving);
}
}
}
