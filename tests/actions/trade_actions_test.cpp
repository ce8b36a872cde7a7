#include "actions/stories.h"
#include "state/sequences.h"
#include "support/fake_room.h"

namespace Crovask::Tests
{
namespace
{
/// Hunter 0's proposal to hunter 1 of what each is to hold.
Trade ItemTrade(std::vector<int> traderItems, std::vector<int> tradeeItems, std::vector<int> tradeeTickets = {})
{
    const auto item = [](int id) { return ItemCardRef(id); };
    Trade trade;
    trade.TradeeIdx = trade.OtherPlayerIdx = 1;
    trade.TraderOwnedItemCards = Select(traderItems, item);
    trade.TradeeOwnedItemCards = Select(tradeeItems, item);
    trade.TradeeOwnedRailTickets = Select(tradeeTickets, [](int id) { return RailTicketRef(id); });
    trade.TradeAccepted = true;
    return trade;
}

TEST(TradeExchange, OverTheLimitsDiscardsTicketsAndThenItems)
{
    Scenario game;
    const int pistol = game.Hunter(0).Give("Pistol");
    const int ticket = game.Hunter(0).Give("3-2");
    const std::vector items{game.Hunter(1).Give("Trinket"), game.Hunter(1).Give("Dogs"), game.Hunter(1).Give("Sabre"),
                            pistol};
    const std::vector tickets{game.Hunter(1).Give("1-0"), game.Hunter(1).Give("2-1"), ticket};
    const Trade everything = ItemTrade({}, items, tickets);

    game.Play(TradeRequestAction(0, 1, false), ConfirmTradeAction(1, 0, true, false),
              TradeProposalAction(0, &everything), DiscardRailTicketAction(1, {tickets[0]}),
              DiscardItemCardAction(1, {items[0]}));

    EXPECT_THAT(NamesOf(game, game.Hunter(1)->Hand().ItemCards), ElementsAre("Dogs", "Sabre", "Pistol"));
    EXPECT_THAT(NamesOf(game, game.Hunter(1)->HunterHand().RailTickets), ElementsAre("2-1", "3-2"));
    EXPECT_THAT(game.Hunter(0)->Hand().ItemCards, IsEmpty());
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
    EXPECT_FALSE(game.State().PlayerFinishedActions(1));
}

TEST(TradeExchange, OtherThanTheAgreedOneIsRefused)
{
    Scenario game({.Remote = {0}});
    const int pistol = game.Hunter(1).Give("Pistol");
    const Trade agreed = ItemTrade({}, {pistol});
    const Trade theft = ItemTrade({pistol}, {});
    game.Play(TradeRequestAction(0, 1, false), ConfirmTradeAction(1, 0, true, false));

    const auto sendFromTrader = [&](ActionPtr action, int ahead) {
        action->UID = game.Record().ActionLog.Size() + ahead;
        game.Room().Deliver(action, FakeRoom::MemberAt(0));
    };
    sendFromTrader(std::make_shared<TradeProposalAction>(0, &agreed), 0);
    sendFromTrader(std::make_shared<TradeAction>(0, 1, &theft), 1);

    EXPECT_THAT([&] { game.StepFrames(20); }, FailsWith("is not what was offered"));
    EXPECT_TRUE(game.Hunter(1).Has("Pistol"));
}

TEST(TradeProposal, IsRebuiltFromTheCardsTheTwoHandsReallyHold)
{
    Scenario game;
    const int pistol = game.Hunter(0).Give("Pistol");
    const int dogs = game.Hunter(1).Give("Dogs");
    const Trade proposed = ItemTrade({dogs, game.Card("Sabre").ID, pistol}, {});
    const auto rebuild = [&](const Trade* trade) {
        return TradeProposalAction(0, trade).GetTrade(game.Hunter(0)->HunterHand(), game.Hunter(1)->HunterHand(),
                                                      game.State(), 26);
    };

    EXPECT_THAT(CardIdsOf(rebuild(&proposed).value().TraderOwnedItemCards), ElementsAre(pistol, dogs));
    EXPECT_FALSE(rebuild(nullptr).has_value());
}
}
}
