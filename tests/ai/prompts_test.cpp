/*
 * Checks how the computer answers the prompts that cards and rules raise: options, targets, cities
 * and token spaces, then a hunter's discards, reveals and combat choices, and last the trades. Ask
 * and AskBlind hand back the chosen action and Play carries one out, so a test that needs the
 * effect plays the result. Answers name seats, trail positions or card IDs, which can differ from
 * a position in the offered list. A SaveVersion of 25 selects the older trade flow.
 */
#include "cards/conditions/usable_conditions.h"
#include "cards/effects/choice_effects.h"
#include "computer_game.h"
#include "controller/trade/trade.h"
#include "state/sequences.h"

namespace Crovask::Tests
{
namespace
{
HunterCardChoiceDialogParams Choice(CardRefs cards, CardChoiceType type, int count)
{
    return {1, std::move(cards), type, count, true, false};
}

TradeProposalAction OldProposal(ComputerGame& game, bool eventCards)
{
    return game.Ask<TradeProposalAction>(
        std::bind_front(AIDelegate::HunterProposeOldTrade, 0, 0, 1, eventCards, nullptr));
}
}

TEST(ComputerPrompts, AnOptionIsPickedAmongTheUsableOnesAndNamedByItsPlaceInTheList)
{
    ComputerGame game;
    // The first option cannot be used and the two empty ones have no conditions, so 1 and 2 are
    // the possible draws. They count places in the full list, not among the usable options. The
    // list is bound by reference and must outlive the question.
    const auto options = Authored<std::vector<ResolveEffectOption>>(
        R"([ { "Conditions": [ { "$type": "ConstantBoolUsableCondition", "Value": false } ] }, {}, {} ])");
    const auto question = std::bind_front(AIDelegate::ChooseResolveEffect, 0, std::cref(options), CardRef());

    EXPECT_THAT(ComputerGame::Outcomes([&] { return game.Ask<SelectCardResolveEffectAction>(question).ChoiceIdx; }),
                ElementsAre(1, 2));
    EXPECT_THAT(ComputerGame::Outcomes(
                    [&] { return game.AskBlind<YesNoChoiceAction>(AIDelegate::ChooseYesNoResolveEffect, 0).Choice; }),
                ElementsAre(false, true));
}

TEST(ComputerPrompts, TargetsAreTheFirstOfferedAndNeverMoreThanThereAre)
{
    ComputerGame game;
    game.Trail({"Mill", "Spa", "Ford", "Outpost"});
    const std::vector<Player*> hunters = {&*game.Hunter(2), &*game.Hunter(0)};
    // The result holds seats, not positions: Morvane heads this list yet is passed over, and the
    // first hunter in it, seat 2, is taken. Asking for 5 targets among two hunters returns both.
    const std::vector<Player*> fighters = {&*game.Morvane(), hunters[0], hunters[1]};
    const std::vector spaces = {game.HideoutAt("Outpost"), game.HideoutAt("Spa")};

    EXPECT_THAT(
        game.AskBlind<SelectCombatCardEffectTargetAction>(AIDelegate::ChooseCombatCardEffectTargets, 0, 1, fighters)
            .TargetsIdx,
        ElementsAre(2));
    EXPECT_THAT(
        game.AskBlind<SelectEventCardPlayerTargetAction>(AIDelegate::ChooseEventCardPlayerTargets, 0, hunters, 5)
            .TargetsIdx,
        ElementsAre(2, 0));
    // Outpost is first in the offer but fourth on the trail, so the answer is trail index 3, not
    // 0.
    EXPECT_THAT(
        game.Ask<SelectEventCardLocationTargetAction>(std::bind_front(AIDelegate::ChooseTrailTargets, 0, 1, spaces))
            .TrailIDs,
        ElementsAre(3));
}

TEST(ComputerPrompts, CitiesAreDistinctAndNeverExcludedEvenWhenTooManyAreAskedFor)
{
    ComputerGame game;
    const auto cities = [&](int count) {
        const std::vector excluded = {game.NodeAt("Port")->MetaData};
        return game
            .Ask<SelectEventCardCityTargetAction>(
                std::bind_front(AIDelegate::HunterChooseEventCardCityTarget, 0, count, excluded))
            .NodeIDs;
    };
    // 99 is more than the map can give, so the answer shrinks to the 15 cities left without Port,
    // and a set of the same size shows that none repeats.
    const std::vector<int> all = cities(99);
    EXPECT_EQ(std::set(all.begin(), all.end()).size(), 15U);
    EXPECT_THAT(all, testing::AllOf(testing::SizeIs(15), testing::Not(testing::Contains(game.Node("Port")))));
    EXPECT_EQ(cities(3).size(), 3U);

    // The tutorial answers with two cities for a count of one, so the mode is switched after the
    // ordinary checks.
    game.State().Config.GameType = GameConfig::eGameType::Tutorial;
    EXPECT_THAT(cities(1), ElementsAre(game.Node("Abbey"), game.Node("Village")));
}

TEST(ComputerPrompts, ATokenGoesWhereThereIsRoomAndOnlyFogPilesUp)
{
    ComputerGame game;
    // Mill now has a Consecrated token and fog. Another Consecrated has no room there and goes to
    // Spa; more fog may still join it, and a storm fits just the sea space.
    game.PlaceToken(TokenType::Consecrated, "Mill", 0).PlaceToken(TokenType::Fog, "Mill");
    const NodeList offer = {game.NodeAt("Mill"), game.NodeAt("Spa"), game.NodeAt("West Sea")};
    const auto places = [&](TokenType type) {
        return ComputerGame::Outcomes([&] {
            return game.NameOf(
                game.Ask<PlaceNodeTokenAction>(std::bind_front(AIDelegate::ChoosePlaceToken, 0, type, offer, 1))
                    .NodeID);
        });
    };
    EXPECT_THAT(places(TokenType::Consecrated), ElementsAre("Spa"));
    EXPECT_THAT(places(TokenType::Fog), ElementsAre("Mill", "Spa"));
    EXPECT_THAT(places(TokenType::Storm), ElementsAre("West Sea"));
}

TEST(ComputerPrompts, ARoadblockGoesOnARouteThatIsStillOpenAndIsLiftedFromWhereItLies)
{
    ComputerGame game;
    // Uses up the one road Quay has. Quay is still offered below, but the draw must fall on Mine,
    // whose roads lead to Castle and Outpost.
    game.Play(PlaceConnectionTokenAction(MorvaneSeat, game.Node("Quay"), game.Node("Outpost"), ConnectionType::Road,
                                         TokenType::Roadblock));
    const NodeList offer = {game.NodeAt("Quay"), game.NodeAt("Mine")};

    EXPECT_THAT(ComputerGame::Outcomes([&] {
                    const auto placed = game.Ask<PlaceConnectionTokenAction>(
                        std::bind_front(AIDelegate::ChoosePlaceToken, MorvaneSeat, TokenType::Roadblock, offer, 1));
                    return game.NameOf(placed.NodeFromID) + "-" + game.NameOf(placed.NodeToID);
                }),
                ElementsAre("Mine-Castle", "Mine-Outpost"));

    game.Play(game.AskBlind<RemoveConnectionTokenAction>(AIDelegate::ChooseRemoveToken, MorvaneSeat,
                                                         TokenType::Roadblock,
                                                         game.State().BlockingManager.PlacedBlockers(MorvaneSeat)));
    EXPECT_THAT(game.State().BlockingManager.ConnectionBlockers(), IsEmpty());
}

TEST(HunterPrompts, OptionalCardsAreDeclined)
{
    ComputerGame game;
    // The hand is filled first, so that the cancels are more than the answer to an empty hand.
    game.Hunter(0).Holds("Blessing").Holds("Dogs");
    const auto window = [](bool multiChoice) {
        return std::bind_front(AIDelegate::ChooseOptionalEventCard, 0, EventPlayTriggers::Dawn, multiChoice);
    };
    EXPECT_TRUE(game.Ask<InvokeEventCardsAction>(window(true)).IsCancel());
    EXPECT_TRUE(game.Ask<InvokeEventCardAction>(window(false)).IsCancel());
    EXPECT_TRUE(game.AskBlind<InvokeItemCardAction>(AIDelegate::HunterChooseOptionalItemCard, 0,
                                                    ItemPlayTriggers::PreAmbushDogs, false)
                    .IsCancel());
}

TEST(HunterPrompts, HeJoinsAFightOnlyAboveHalfHealth)
{
    ComputerGame game;
    for (const auto& [health, answersAs] : {std::pair(4, NoSeat), {5, 2}})
    {
        game.Hunter(2).WithHealth(health);
        EXPECT_EQ(
            game.Ask<BecomeDelayedJoinCombatAction>(std::bind_front(AIDelegate::HunterChoiceDelay, 2, true)).PlayerIdx,
            answersAs);
    }
}

TEST(HunterPrompts, HeFightsWithHisBestCardAndTheFirstOfEquals)
{
    ComputerGame game;
    const auto item = [&](std::string_view name) { return ItemCardRef(game.Card(name).ID); };
    // Cross comes first but Sabre is chosen, so worth counts before order. With Morvane at 1
    // health, Stake overtakes it from the end of the list.
    const std::vector cards = {item("Cross"), item("Sabre"), item("Pistol"), item("Stake")};
    game.Arrange([cards](GameState& state) { state.CombatState.HunterPlayableCards.Add(&state.Players[1], cards); });
    const auto choice = [&] {
        return game.Ask<HunterSelectCombatCardAction>(std::bind_front(AIDelegate::HunterChooseCombatCard, 1))
            .CombatCardID;
    };

    EXPECT_EQ(choice(), item("Sabre").ID);
    game.Morvane().WithHealth(1);
    EXPECT_EQ(choice(), item("Stake").ID);
}

TEST(HunterPrompts, HeDiscardsInHandOrderButThePoorestTicketsFirst)
{
    ComputerGame game;
    const CardRefs tickets = Select(std::array{"3-2", "2-1", "2-1", "2-2"}, [&](const char* name) -> CardRef {
        return RailTicketRef(game.Hunter(1).Give(name));
    });
    const auto discarding = [](CardRefs cards, CardChoiceType type) {
        return std::bind_front(AIDelegate::HunterChoiceDiscard, Choice(std::move(cards), type, 2));
    };

    // Both copies of 2-1 go before 3-2, although that is first in hand. Equal tickets are told
    // apart by their IDs.
    EXPECT_THAT(game.Ask<DiscardRailTicketAction>(discarding(tickets, CardChoiceType::Rail)).CardIds,
                ElementsAre(tickets[1].ID, tickets[2].ID));
    EXPECT_THAT(game.Ask<DiscardEventCardAction>(
                        discarding({EventCardRef(5), EventCardRef(1), EventCardRef(2)}, CardChoiceType::Event))
                    .CardIds,
                ElementsAre(5, 1));
    EXPECT_THAT(game.Ask<DiscardItemCardAction>(discarding({}, CardChoiceType::Weapon)).CardIds,
                ElementsAre(NullCardID));
    // The empty list is not what throws, since an empty weapon discard returns NullCardID.
    // Encounter is a kind that this question has no answer for.
    EXPECT_THROW(game.Ask<DiscardItemCardAction>(discarding({}, CardChoiceType::Encounter)), std::out_of_range);
}

TEST(HunterPrompts, AMixedRevealIsAnsweredByTheKindOfItsCard)
{
    ComputerGame game;
    const auto mixed = [](CardRefs cards, int count = 1) {
        return Choice(std::move(cards), CardChoiceType::Dynamic, count);
    };
    const auto reveal = AIDelegate::HunterChoiceReveal;

    // The first card decides the type of action, and with a count of 1 the card behind it is not
    // shown.
    EXPECT_THAT(game.AskBlind<RevealEventCardsAction>(reveal, mixed({EventCardRef(2), ItemCardRef(3)})).CardIds,
                ElementsAre(2));
    EXPECT_THAT(game.AskBlind<RevealItemCardsAction>(reveal, mixed({ItemCardRef(3), EventCardRef(2)})).CardIds,
                ElementsAre(3));
    EXPECT_TRUE(game.AskBlind<RevealItemCardsAction>(reveal, mixed({})).IsCancel());
    // Unlike the target questions, this one does not cut the count down to what is there: 2 out of
    // 1 throws.
    EXPECT_THROW(game.AskBlind<RevealItemCardsAction>(reveal, mixed({ItemCardRef(3)}, 2)), std::out_of_range);
}

TEST(HunterPrompts, OnlyAWeakenedHunterShowsHisFirstCards)
{
    ComputerGame game;
    const int first = game.Hunter(0).Give("Trinket");
    game.Hunter(0).Holds("Pistol");
    const auto shown = [&] {
        return game.Ask<SetHunterRevealedCardsAction>(std::bind_front(AIDelegate::HunterChooseRevealedCards, 0));
    };
    EXPECT_THAT(shown().RevealedItemCards, IsEmpty());

    // The bite turns an empty answer into one item, the Trinket he was given first. The Pistol
    // behind it stays hidden.
    game.Hunter(0).Bitten();
    EXPECT_THAT(shown().RevealedItemCards, ElementsAre(first));
    EXPECT_THAT(shown().RevealedEventCards, IsEmpty());
}

TEST(ComputerTrades, HeAcceptsWhatAPersonProposes)
{
    Scenario game({.Computer = {1}});
    game.Hunter(1).StartsAt("Port");
    Trade trade;
    trade.TradeeIdx = trade.OtherPlayerIdx = 1;
    // The owned lists say who holds a card after the trade, not before: the Pistol now in hunter
    // 1's hand is listed for the trader, hunter 0.
    trade.TraderOwnedItemCards = {ItemCardRef(game.Hunter(1).Give("Pistol"))};
    trade.TradeeOwnedRailTickets = {RailTicketRef(game.Hunter(0).Give("2-1"))};

    // The request has to open the trade before the proposal. The test plays no acceptance for seat
    // 1, the computer's, so the exchanged cards show that it agreed. The trade goes in by pointer
    // and must outlive this call.
    game.Play(TradeRequestAction(0, 1, false), TradeProposalAction(0, &trade));

    EXPECT_TRUE(game.Hunter(0).Has("Pistol"));
    EXPECT_TRUE(game.Hunter(1).Has("2-1"));
}

TEST(ComputerTrades, InTheOlderFlowTicketsAreOfferedOnlyWhenNobodyHasAnItem)
{
    ComputerGame game({.SaveVersion = 25});
    const int good = game.Hunter(0).Give("3-2");
    const int poor = game.Hunter(0).Give("2-1");
    // While nobody has an item, the poorer ticket is offered and the better one kept. Once hunter
    // 1 has items, the ticket list is present but empty, and his first item is offered while the
    // second is kept.
    EXPECT_THAT(OldProposal(game, false).TraderOfferedRailTickets, testing::Optional(ElementsAre(poor)));
    EXPECT_THAT(OldProposal(game, false).TraderOwnedCards, testing::Optional(ElementsAre(good)));

    const int first = game.Hunter(1).Give("Trinket");
    const int second = game.Hunter(1).Give("Pistol");
    const TradeProposalAction proposal = OldProposal(game, false);
    EXPECT_THAT(proposal.TraderOfferedRailTickets, testing::Optional(IsEmpty()));
    EXPECT_THAT(proposal.TradeeOfferedCards, testing::Optional(ElementsAre(first)));
    EXPECT_THAT(proposal.TradeeOwnedCards, testing::Optional(ElementsAre(second)));
}

TEST(ComputerTrades, InTheOlderFlowAnEventGoesToTheHunterWhoCanPlayIt)
{
    // Static, so that the captureless lambda below can use it and it outlives the game that makes
    // a card from it.
    static const auto pellowaysOwn = Authored<EventCardData>(R"({ "ResolveEffects": [
        { "PlayConditionsAll": [ { "$type": "IsPlayerUsableCondition", "AllowedPlayers": ["Pelloway"] } ] } ] })");
    ComputerGame game({.SaveVersion = 25});
    const int keepsake = game.Hunter(0).Give("Keepsake");
    EXPECT_THAT(OldProposal(game, true).TraderOfferedCards, testing::Optional(ElementsAre(keepsake)));

    game.Arrange([](GameState& state) {
        state.Players[0].Hand().EventCards.push_back(state.EventCards.CreateCard(pellowaysOwn));
    });
    // The new card is behind Keepsake in hand yet is the one offered, so a hunter who can play it
    // counts for more than hand order.
    EXPECT_THAT(OldProposal(game, true).TraderOfferedCards,
                testing::Optional(ElementsAre(game.Hunter(0)->Hand().EventCards.back().ID)));
}
}
