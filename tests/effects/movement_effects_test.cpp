/*
 * Checks cards that move a hunter, whether Morvane forces the move or the hunter travels by
 * himself. Each test limits the possible destinations with tokens or a ticket, plays the effect
 * with the expected answers, and looks at where the hunter stands and whether his actions are used
 * up. Moves that follow a rail ticket read it from the event state, so it must be remembered there
 * before the effect is played. Hunter 0 starts at Port, whose road neighbours are Market and Cove,
 * and blocking one of these leaves the other as the single way out.
 */
#include "effects/effect_scenario.h"

#include "controller/log/game_action_log.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
using MovementEffects = EffectTest;
using enum ConnectionType;

// The effects fall into two kinds: this one carries its own distance in MaxMovement, while those
// with UseRecentRailTicketValues take it from the ticket last spent.
const std::string MorvaneMovesHimOneRoad =
    Effect("MorvaneMoveTargetHunterEventEffect", R"("ConnectionType": "Road", "MaxMovement": 1)");
const std::string MorvaneUsesHisTicket =
    Effect("MorvaneMoveTargetHunterEventEffect", R"("ConnectionType": "RailWhite", "UseRecentRailTicketValues": true)");
const std::string TravelOnTheTicket =
    Effect("HunterMoveEventEffect", R"("ConnectionType": "RailWhite", "UseRecentRailTicketValues": true)");
// Influence needs a hunter to act on, so the tests that play it put this choice in front of it.
const std::string ChooseFirstHunter = Effect("ChooseHunterEventEffect", R"("MaxChoices": 1)");
const std::string Influence = Effect("VampiricInfluenceEventEffect");
const std::string FastHorses = Effect("FastHorsesResolveEffect");

// The template keeps the concrete type of the move, because the action holds it through a shared
// pointer and a road move must remain distinguishable from a rail move.
template <class Move>
MorvaneMoveHunterAction Forced(Move move)
{
    return MorvaneMoveHunterAction(std::make_shared<Move>(move));
}

/// An unrecorded move of the first hunter from where he starts.
MoveByRoad RideTo(std::string_view place, const Scenario& game)
{
    return {0, game.Node("Port"), game.Node(place), false};
}

// Sets both halves of what a ticket-driven effect needs, the ticket and the colour it was spent
// for. The name is resolved in the capture, so the callback does not depend on the caller's text.
void RememberTicket(Scenario& game, std::string_view name, bool white)
{
    game.Arrange([=, ticket = game.Card(name).To<RailTicketRef>()](GameState& state) {
        state.EventState.LastRailTicketSelected = ticket;
        state.EventState.LastRailTicketTypeUsedWasWhite = white;
    });
}

// Morvane's token on the road to Market rules that road out even for a move he forces himself,
// which leaves Cove. Being moved must not use up the hunter's own actions.
TEST_P(EffectAsks, MorvaneWhereTheHunterGoesPastHisOwnRoadblocks)
{
    Scenario& game = StartAsking({MorvaneSeat});
    Block("Port", "Market", Road, MorvaneSeat);
    OpenWindowFor(0);

    PlayEvent(MorvaneSeat, {MorvaneMovesHimOneRoad}, Forced(RideTo("Cove", game)));

    EXPECT_EQ(game.Hunter(0).Location(), "Cove");
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));
}

// A ticket has one value per colour, white first. Spent for yellow, 1-0 is worth nothing, so
// nobody is asked and the hunter stays at Port. Spent for white it is worth one step, enough for
// Market.
TEST_P(EffectAsks, MorvaneToMoveTheHunterAsFarAsTheColourHeSpent)
{
    Scenario& game = StartAsking({MorvaneSeat});
    OpenWindowFor(0);
    RememberTicket(game, "1-0", false);
    PlayEvent(MorvaneSeat, {MorvaneUsesHisTicket});
    EXPECT_EQ(game.Hunter(0).Location(), "Port");

    RememberTicket(game, "1-0", true);
    PlayEvent(MorvaneSeat, {MorvaneUsesHisTicket},
              Forced(MoveByRail{0, game.Node("Port"), game.Node("Market"), RailWhite, false, false}));
    EXPECT_EQ(game.Hunter(0).Location(), "Market");
}

// In older saves an ambush on the way waits in the log for the next question. The fog it lays where the hunter stands
// leaves him nowhere to go, and the second move must know that before it asks.
TEST_P(EffectAsks, MorvaneNothingMoreOnceAnAmbushOfAnOlderSaveHasFoggedTheHunterIn)
{
    Scenario& game = StartAsking({MorvaneSeat}, {.SaveVersion = 28});
    game.Trail({"Mine", "Cove"});
    const int fog = game.PlaceEncounter("Cove", "Unnatural Fog");
    Block("Port", "Market", Road, MorvaneSeat);
    OpenWindowFor(0);
    const InvokeEncounterCardsAction ambush{MorvaneSeat, {fog}, game.Card("Cove").ID, {0}, false, true};

    // Two moves are played but only one destination is supplied, followed by the ambush. The
    // second move must find for itself that no way is open, or it would ask a question without an
    // answer.
    PlayEvent(MorvaneSeat, {MorvaneMovesHimOneRoad, MorvaneMovesHimOneRoad}, Forced(RideTo("Cove", game)), ambush);

    EXPECT_EQ(game.Hunter(0).Location(), "Cove");
    EXPECT_THAT(Select(game.State().BlockingManager.NodeBlockers(), &IToken::Type),
                ElementsAre(TokenType::Fog, TokenType::Fog));
    EXPECT_EQ(game.AskedSeat(), NoSeat);
}

// Each forged move departs from the one on offer in its own way: a destination out of reach,
// another hunter, a wrong origin, the recorded flag set, and rail in place of road. Every one must
// be rejected as a corrupt log.
TEST_F(MovementEffects, AForcedMoveMustBeTheOneOnOffer)
{
    const LogCapture errors;
    Scenario& map = Start();
    // The moves are built from this first scenario before the loop starts new ones, so they rely
    // on the node numbers being the same in each.
    const int port = map.Node("Port"), cove = map.Node("Cove"), market = map.Node("Market");
    for (const MorvaneMoveHunterAction& forged :
         {Forced(RideTo("Spa", map)), Forced(MoveByRoad{1, port, cove, false}),
          Forced(MoveByRoad{0, market, cove, false}), Forced(MoveByRoad{0, port, cove, true}),
          Forced(MoveByRail{0, port, market, RailWhite, false, false})})
    {
        // Starting afresh keeps what an interrupted effect left behind from touching the next
        // case.
        Start();
        OpenWindowFor(0);
        EXPECT_THROW(PlayEvent(MorvaneSeat, {MorvaneMovesHimOneRoad}, forged), CorruptLogError) << forged.ToString();
    }
}

// Travel by card leaves the hunter's actions unfinished, unlike the ticket journey in the next
// test, which ends them.
TEST_P(EffectAsks, AHunterWhereACardTakesHim)
{
    Scenario& game = StartAsking({0});
    PlayEvent(0, {Effect("HunterMoveEventEffect", R"("ConnectionType": "Sea", "MaxMovement": 1)")},
              MoveBySea{0, game.Node("Port"), game.Node("West Sea"), false});

    EXPECT_EQ(game.Hunter(0).Location(), "West Sea");
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));
}

TEST_P(EffectAsks, AHunterWhereHisDiscardedTicketTakesHim)
{
    Scenario& game = StartAsking({0});
    RememberTicket(game, "1-0", true);
    PlayEvent(0, {TravelOnTheTicket}, MoveByRail{0, game.Node("Port"), game.Node("Market"), RailWhite, false, true});

    EXPECT_EQ(game.Hunter(0).Location(), "Market");
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}

// Both roads are blocked and no ticket is remembered, so none of the four effects has a
// destination to offer. They must then ask nobody and write nothing, as a logged empty choice
// would alter the replay.
TEST_P(EffectAsks, NobodyToMoveAHunterWhoCannot)
{
    Scenario& game = StartAsking({0, MorvaneSeat});
    Block("Port", "Market", Road, MorvaneSeat);
    Block("Port", "Cove", Road, MorvaneSeat);
    OpenWindowFor(0);
    game.PutOnTopOfDeck("3-2");
    // Counted after the setup, so that only what the effects write is compared.
    const int logSize = LogSize();

    Resolve({MorvaneMovesHimOneRoad, MorvaneUsesHisTicket, TravelOnTheTicket, FastHorses}, {0},
            game.Card("Fast Horses"));

    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_EQ(LogSize(), logSize);
}

// Market is closed by road and by white rail, which leaves Cove. The answers follow the order of
// the effect: the target, the card he loses, then his destination. The lost card is also shown.
TEST_P(EffectAsks, MorvaneWhatTheInfluencedHunterLosesAndWhereHeGoes)
{
    Scenario& game = StartAsking({MorvaneSeat});
    Block("Port", "Market", Road, MorvaneSeat);
    Block("Port", "Market", RailWhite, MorvaneSeat);
    const int pistol = game.Hunter(0).Give("Pistol");

    PlayEvent(MorvaneSeat, {ChooseFirstHunter, Influence}, SelectEventCardPlayerTargetAction{MorvaneSeat, {0}},
              MorvaneDiscardHunterCardAction{MorvaneSeat, 0, pistol, false}, Forced(RideTo("Cove", game)));

    EXPECT_THAT(Names(View.Shown), ElementsAre("Pistol"));
    EXPECT_FALSE(game.Hunter(0).Has("Pistol"));
    EXPECT_EQ(game.Hunter(0).Location(), "Cove");
}

// The same two steps, each with nothing to do: an empty hand and no open road. Each gives its own
// message, in the order in which the steps run.
TEST_F(MovementEffects, InfluenceSaysWhyItPassesOverAHunter)
{
    Start();
    Block("Port", "Market", Road, MorvaneSeat);
    Block("Port", "Cove", Road, MorvaneSeat);
    PlayEvent(MorvaneSeat, {ChooseFirstHunter, Influence}, SelectEventCardPlayerTargetAction{MorvaneSeat, {0}});

    EXPECT_THAT(View.Said, ElementsAre("ui_no_hand_cards_to_discard character_name_tressolin",
                                       "ui_no_unblocked_adjacent_cities_move character_name_tressolin"));
}

// A hunter at sea has no city to leave from, so Influence must find him a port; from Middle Sea
// that is Harbour.
TEST_F(MovementEffects, InfluenceBringsAHunterAtSeaAshore)
{
    Scenario& game = Start({.Computer = {MorvaneSeat}});
    game.Hunter(0).StartsAt("Middle Sea");
    PlayEvent(MorvaneSeat, {ChooseFirstHunter, Influence});
    EXPECT_EQ(game.Hunter(0).Location(), "Harbour");
}

// The card is passed as the source but was not given to the hunter. The ticket 1-0 would cost him
// the horses, as the next test shows, but he no longer has them, so no discard may be logged.
TEST_P(EffectAsks, NoDiscardOfFastHorsesThatHaveBeenLost)
{
    Scenario& game = StartAsking({0});
    game.PutOnTopOfDeck("1-0");

    Resolve({FastHorses}, {0}, game.Card("Fast Horses"), RideTo("Cove", game));

    EXPECT_TRUE(game.Logged<DiscardItemCardAction>().empty());
}

// The ticket on top decides whether the horses are lost: 1-0 has no yellow and spends them, 2-2
// has some and keeps them. The ticket is only looked at, so it must still lie first in the deck,
// face down.
TEST_P(EffectAsks, WhereFastHorsesRideAndSpendsThemOnATicketWithoutYellow)
{
    for (const bool spent : {false, true})
    {
        Scenario& game = StartAsking({0});
        const ItemCardRef horses(game.Hunter(0).Give("Fast Horses"));
        const RailTicketRef ticket(game.PutOnTopOfDeck(spent ? "1-0" : "2-2"));

        Resolve({FastHorses}, {0}, horses, RideTo(spent ? "Cove" : "Harbour", game));

        EXPECT_NE(game.Hunter(0).Location(), "Port");
        EXPECT_NE(game.Hunter(0).Has("Fast Horses"), spent);
        EXPECT_EQ(game.State().RailTickets.Deck.Cards.front(), ticket);
        EXPECT_FALSE(ticket.GetCard(game.State()).Revealed);
    }
}
}
}
