/*
 * Each test lets hunter 0 offer hunter 1 a trade and then looks at the hands, the view or the log.
 * ItemTrade describes the result of an exchange and not the cards that move, so a card that
 * changes owner is listed under its new holder. A script runs in a fixed order: request,
 * confirmation, proposal, and then whatever the new hands call for, such as discards. Views
 * derived from ScriptedView note what they are told before they pass the call on, which lets a
 * test check the order of events as well as their result.
 */
#include "actions/stories.h"
#include "runtime/json_text.h"
#include "state/sequences.h"
#include "support/fake_room.h"

namespace Crovask::Tests
{
namespace
{
/// Hunter 0's proposal to hunter 1 of what each is to hold.
Trade ItemTrade(std::vector<int> traderItems, std::vector<int> tradeeItems, std::vector<int> tradeeTickets = {})
{
    // Tests work with plain card ids, while a Trade holds references, so each id is wrapped on the
    // way in.
    const auto item = [](int id) { return ItemCardRef(id); };
    Trade trade;
    // Only the other side is named here. The trader and the current proposer keep the defaults of
    // Trade, and a test that answers as hunter 1 must set the proposer itself.
    trade.TradeeIdx = trade.OtherPlayerIdx = 1;
    trade.TraderOwnedItemCards = Select(traderItems, item);
    trade.TradeeOwnedItemCards = Select(tradeeItems, item);
    trade.TradeeOwnedRailTickets = Select(tradeeTickets, [](int id) { return RailTicketRef(id); });
    // Marked as accepted from the start, so that a single proposal settles the trade. A test that
    // wants an offer and a separate answer sets this back to false.
    trade.TradeAccepted = true;
    return trade;
}

TEST(TradeExchange, OverTheLimitsDiscardsTicketsAndThenItems)
{
    // Hunter 1 ends with 3 + 1 = 4 items and 2 + 1 = 3 tickets, one too many of each. One discard
    // of each kind brings him to three items and two tickets.
    Scenario game;
    const int pistol = game.Hunter(0).Give("Pistol");
    const int ticket = game.Hunter(0).Give("3-2");
    // The pistol is still in hunter 0's hand here. It is in this list because the list says what
    // hunter 1 is to hold afterwards.
    const std::vector items{game.Hunter(1).Give("Trinket"), game.Hunter(1).Give("Dogs"), game.Hunter(1).Give("Sabre"),
                            pistol};
    const std::vector tickets{game.Hunter(1).Give("1-0"), game.Hunter(1).Give("2-1"), ticket};
    const Trade everything = ItemTrade({}, items, tickets);

    // The ticket discard has to stand before the item discard, as the script answers the questions
    // in the order in which they are asked.
    game.Play(TradeRequestAction(0, 1, false), ConfirmTradeAction(1, 0, true, false),
              TradeProposalAction(0, &everything), DiscardRailTicketAction(1, {tickets[0]}),
              DiscardItemCardAction(1, {items[0]}));

    EXPECT_THAT(NamesOf(game, game.Hunter(1)->Hand().ItemCards), ElementsAre("Dogs", "Sabre", "Pistol"));
    EXPECT_THAT(NamesOf(game, game.Hunter(1)->HunterHand().RailTickets), ElementsAre("2-1", "3-2"));
    EXPECT_THAT(game.Hunter(0)->Hand().ItemCards, IsEmpty());
    // The trade costs the hunter who asked for it his action, while the one who agreed can still
    // act.
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
    EXPECT_FALSE(game.State().PlayerFinishedActions(1));
}

TEST(TradeExchange, TheScreenHearsOfBothNewHandsBeforeTheLimitIsAskedFor)
{
    /// Notes the hands as the screen was last told of them, and what a hunter is asked to give up.
    struct HandsOnScreen : ScriptedView
    {
        Task<> PostHandChange(Player& player) override
        {
            // Noted before the base class is called, so the record is already up to date when
            // anything that follows from the call happens.
            Shown[player.Seat] = player.Hand().ItemCards;
            return ScriptedView::PostHandChange(player);
        }
        Task<> DiscardItemCard(int seat, const PlayerHand& hand) override
        {
            // A copy taken at the moment of the question. Shown itself changes again after the
            // discard and could no longer tell what was on the table when the limit was asked
            // about.
            ShownWhenAsked = Shown[seat];
            Asked = hand.ItemCards;
            return ScriptedView::DiscardItemCard(seat, hand);
        }
        std::map<int, std::vector<ItemCardRef>> Shown;
        std::vector<ItemCardRef> ShownWhenAsked;
        std::vector<ItemCardRef> Asked;
    } view;
    // The scenario keeps working with the view through a pointer. The view is declared first and
    // is therefore destroyed last.
    Scenario game({.View = &view});
    const int pistol = game.Hunter(0).Give("Pistol");
    const std::vector items{game.Hunter(1).Give("Trinket"), game.Hunter(1).Give("Dogs"), game.Hunter(1).Give("Sabre"),
                            pistol};
    const Trade everything = ItemTrade({}, items);

    game.Play(TradeRequestAction(0, 1, false), ConfirmTradeAction(1, 0, true, false),
              TradeProposalAction(0, &everything), DiscardItemCardAction(1, {items[0]}));

    // Without this check the next comparison would also pass if the question never came, since two
    // empty lists are equal. Four is the three items held plus the pistol.
    ASSERT_EQ(view.Asked.size(), 4u);
    EXPECT_EQ(view.ShownWhenAsked, view.Asked) << "the hand on the table showed another than the one asked about";
    EXPECT_TRUE(view.Shown[0].empty()) << "the giver's hand no longer shows the pistol";
}

TEST(TradeExchange, WhatABittenHunterShowedIsHiddenBeforeTheHandOfOneWhoIsNotIsDrawn)
{
    /// Notes every card that a hand is drawn with face up although its hunter is not bitten.
    struct HandsOnScreen : ScriptedView
    {
        // The cards are examined before the base class is called, so a card that is turned over
        // only after this call still counts as drawn face up.
        Task<> PostHandChange(Player& player) override
        {
            for (const ItemCardRef card : player.Hand().ItemCards)
                if (!player.IsWeakened() && card.GetCard(*State).Revealed)
                    FaceUp.push_back(card);
            return ScriptedView::PostHandChange(player);
        }
        // Null until the scenario exists, because the view has to be made before it.
        const GameState* State = nullptr;
        std::vector<ItemCardRef> FaceUp;
    } view;
    Scenario game({.View = &view});
    // Must be set before an unbitten hunter holds a card, as PostHandChange dereferences it for
    // each such card.
    view.State = &game.State();
    game.Hunter(1).Bitten();
    const int pistol = game.Hunter(1).Give("Pistol");
    const int dogs = game.Hunter(1).Give("Dogs");
    // Only the pistol is turned face up, and it is the card that goes to the unbitten hunter 0.
    // The Dogs stay behind with hunter 1.
    game.Arrange([pistol](GameState& state) { ItemCardRef(pistol).GetCard(state).Reveal(); });
    const Trade pistolForNothing = ItemTrade({pistol}, {dogs});

    // Hunter 1 is still bitten and still holds a card after the trade, so the script ends with his
    // answer about which cards show, here with both lists empty.
    game.Play(TradeRequestAction(0, 1, false), ConfirmTradeAction(1, 0, true, false),
              TradeProposalAction(0, &pistolForNothing), SetHunterRevealedCardsAction(1, {}, {}));

    ASSERT_TRUE(game.Hunter(0).Has("Pistol"));
    EXPECT_FALSE(ItemCardRef(pistol).GetCard(game.State()).Revealed);
    EXPECT_THAT(view.FaceUp, IsEmpty()) << "the pistol was drawn face up in the new hand, and turned over before all";
}

TEST(TradeExchange, OtherThanTheAgreedOneIsRefused)
{
    // Both hunters are remote, so their actions arrive through the room, as other machines would
    // send them, and not through the script.
    Scenario game({.Remote = {0, 1}});
    game.Hunter(1).StartsAt("Port");
    const int dogs = game.Hunter(0).Give("Dogs");
    const int pistol = game.Hunter(1).Give("Pistol");
    Trade offer = ItemTrade({pistol}, {dogs});
    offer.TradeAccepted = false;
    // The answer repeats the offer's cards and swaps only the roles: hunter 1 now proposes, hunter
    // 0 is the other player, and the trade is accepted.
    Trade acceptance = offer;
    acceptance.CurrentProposerIdx = 1;
    acceptance.OtherPlayerIdx = 0;
    acceptance.TradeAccepted = true;
    // Agreed was the pistol for the Dogs. This exchange would leave hunter 0 with both cards and
    // hunter 1 with nothing.
    const Trade theft = ItemTrade({pistol, dogs}, {});
    game.Play(TradeRequestAction(0, 1, false), ConfirmTradeAction(1, 0, true, false));

    const auto send = [&](ActionPtr action) {
        // The UID is the present length of the log, which is the place the action would take in
        // it. It is read anew for each action because the log grows between them.
        action->UID = game.Record().ActionLog.Size();
        game.Room().Deliver(action, FakeRoom::MemberAt(action->PlayerIdx));
        // Delivery alone does not play the action; the frames give the controller time to take it
        // in or turn it down.
        game.StepFrames(20);
    };
    send(std::make_shared<TradeProposalAction>(0, &offer));
    send(std::make_shared<TradeProposalAction>(1, &acceptance));
    send(std::make_shared<TradeAction>(0, 1, &theft));
    EXPECT_THAT(game.Logged<TradeAction>(), IsEmpty());
    EXPECT_TRUE(game.Hunter(1).Has("Pistol"));

    // The game waits on for the exchange that was agreed.
    const OpenQuestion* question = game.Controller().Road().CurrentQuestion();
    ASSERT_TRUE(question && question->Expected);
    // The trip through JSON makes a separate object, so that send writes its UID into the copy and
    // not into the action that the question holds.
    send(ReadJson<ActionPtr>(WriteJson(question->Expected)));
    EXPECT_EQ(game.Logged<TradeAction>().size(), 1U);
    EXPECT_TRUE(game.Hunter(0).Has("Pistol") && game.Hunter(1).Has("Dogs"));
}

TEST(TradeProposal, IsRebuiltFromTheCardsTheTwoHandsReallyHold)
{
    Scenario game;
    const int pistol = game.Hunter(0).Give("Pistol");
    const int dogs = game.Hunter(1).Give("Dogs");
    // The list mixes a card of each hand with the Sabre, which neither hunter holds, and names the
    // other hunter's card first.
    const Trade proposed = ItemTrade({dogs, game.Card("Sabre").ID, pistol}, {});
    const auto rebuild = [&](const Trade* trade) {
        return TradeProposalAction(0, trade).GetTrade(game.Hunter(0)->HunterHand(), game.Hunter(1)->HunterHand(),
                                                      game.State(), 26);
    };

    // The Sabre is dropped, and the order is that of the hands, the trader's first, and not that
    // of the proposal. A missing trade would make value() throw.
    EXPECT_THAT(CardIdsOf(rebuild(&proposed).value().TraderOwnedItemCards), ElementsAre(pistol, dogs));
    EXPECT_FALSE(rebuild(nullptr).has_value());
}
}
}
