/*
 * Checks which actions the rules leave open to a player, given the phase, the place, the cards and
 * tokens in play and what has already been done this phase. The fixture changes a bare game
 * directly: it places players, sets the phase and records actions as played without running them
 * through a controller. It then asks the permission queries, which must follow each change at
 * once. The last case needs a controller to judge whether cards can be played, so it uses a
 * scenario.
 */
#include "actions/encounters/search_actions.h"
#include "actions/movement/move_action.h"
#include "actions/turn/supply_action.h"
#include "actions/turn/turn_actions.h"
#include "state/bare_game.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
class Permissions : public testing::Test
{
protected:
    template <class Action>
    void Record(Action action, int saveVersion = PersistentGameState::CurrentSaveVersion) const
    {
        game->RecordPlayerAction(*std::make_shared<Action>(std::move(action)), saveVersion);
    }

    // Gives the open options in a fixed order, each followed by a space, so one comparison covers
    // the closed ones too. The phase stays set afterwards and also applies to later direct
    // queries.
    std::string OpenTo(const Player& player, TimePhase phase) const
    {
        game->Turn.Phase = phase;
        const std::pair<bool, const char*> options[] = {
            {game->CanPlayerMoveByRoad(player), "road "},
            {game->CanPlayerMoveByRail(player), "rail "},
            {game->CanPlayerMoveBySea(player), "sea "},
            {game->CanPlayerPass(player), "pass "},
        };
        std::string open;
        for (const auto& [isOpen, name] : options)
            open += isOpen ? name : "";
        return open;
    }

    void GiveTicket(Player& hunter, std::string_view name) const
    {
        hunter.HunterHand().RailTickets.push_back(game.Draw(game->RailTickets, name));
    }

    BareGame game;
};

TEST_F(Permissions, HuntersTravelByDayAndMorvaneInHisOwnPhase)
{
    Player& hunter = game.Place(0, "Port");
    const Player& morvane = game.Place(MorvaneSeat, "Harbour");
    EXPECT_EQ(OpenTo(hunter, TimePhase::Day), "road sea pass ");
    GiveTicket(hunter, "1-0");
    EXPECT_EQ(OpenTo(hunter, TimePhase::Day), "road rail sea pass ");
    EXPECT_EQ(OpenTo(hunter, TimePhase::Night), "pass ");
    // Morvane has nothing open by day. In his own phase he gets neither the railway, although
    // Harbour has one, nor a pass.
    EXPECT_EQ(OpenTo(morvane, TimePhase::Day), "");
    EXPECT_EQ(OpenTo(morvane, TimePhase::Morvane), "road sea ");
    EXPECT_EQ(OpenTo(game->Players[1], TimePhase::Day), "") << "who is not on the map yet";

    game.Activate("Long Night");
    EXPECT_EQ(OpenTo(hunter, TimePhase::Night), "road pass ");
}

TEST_F(Permissions, AYellowLineNeedsAYellowNumber)
{
    Player& hunter = game.Place(0, "Outpost");
    GiveTicket(hunter, "1-0");
    // Only a yellow line leaves Outpost. The second number of a ticket counts for yellow, so 1-0
    // does not help and 2-1 does.
    EXPECT_FALSE(game->CanPlayerMoveByRail(hunter));
    GiveTicket(hunter, "2-1");
    EXPECT_TRUE(game->CanPlayerMoveByRail(hunter));
}

TEST_F(Permissions, AShipMustSailByDayUnlessEveryLaneIsClosed)
{
    const Player& hunter = game.Place(0, "East Sea");
    EXPECT_EQ(OpenTo(hunter, TimePhase::Night), "pass ");
    // The storm closes one of the two lanes out of East Sea. The one to Quay is still open, so the
    // hunter must sail and may not pass by day, though he could by night.
    game.PlaceToken(TokenType::Storm, "Middle Sea", MorvaneSeat);
    EXPECT_EQ(OpenTo(hunter, TimePhase::Day), "sea ");

    game.PlaceToken(TokenType::Fog, "Quay", MorvaneSeat);
    // Leaves the graph with Morvane's view, for whom his own fog closes nothing. The answer for
    // the hunter must not depend on which seat was applied last.
    game->BlockingManager.ApplyBlockersForPlayer(game->MorvanePlayer());
    EXPECT_EQ(OpenTo(hunter, TimePhase::Day), "pass ");
}

TEST_F(Permissions, MorvanesOwnTrailCanCornerHim)
{
    const Player& morvane = game.Place(MorvaneSeat, "Castle");
    game.PlaceToken(TokenType::HeavenlyHost, "Mine", 0);
    game.AddOlderHideout("Castle");
    game.AddOlderHideout("Gorge");
    // The hideouts were added behind the pathfinder's back, so it has to be told. Gorge is then
    // closed by the trail and Mine by the host. Clearing space 2, which is Gorge, needs no such
    // call and reopens the road.
    game->ForceUpdateMorvanePathfinderTrail();
    EXPECT_EQ(OpenTo(morvane, TimePhase::Morvane), "");

    game->RemoveSpacesFromTrail(PersistentGameState::CurrentSaveVersion, {2});
    EXPECT_EQ(OpenTo(morvane, TimePhase::Morvane), "road ");
}

TEST_F(Permissions, RenewedVigorGivesTwoDifferentActionsOnLand)
{
    game.Activate("Renewed Vigor");
    const Player& walker = game.Place(0, "Port");
    Record(MoveByRoad(0, 0, 0, true));
    EXPECT_FALSE(game->PlayerFinishedActions(walker));
    EXPECT_FALSE(game->CanPlayerMove(walker));
    EXPECT_TRUE(game->CanPlayerMove(walker, true));
    EXPECT_TRUE(game->CanHunterSupply(walker));
    // The second action differs from the first, so it is allowed, but the same one cannot be taken
    // twice.
    Record(SupplyAction(0, 0));
    EXPECT_FALSE(game->CanHunterSupply(walker));

    // At sea the card gives no second action: one sea move finishes hunter 1. Hunter 2 has passed,
    // so only hunter 3 keeps the phase open until his pass is recorded.
    game.Place(1, "West Sea");
    Record(MoveBySea(1, 0, 0, true));
    Record(PassAction(2));
    EXPECT_FALSE(game->AllHuntersFinishedActions());
    Record(DefeatedPassAction(3), 28);
    EXPECT_TRUE(game->AllHuntersFinishedActions());

    // Without this the pass recorded under version 28 would still count. Under 27 a defeated
    // hunter's pass does not finish his actions.
    game->CurrentPhasePlayedActions.Clear();
    Record(DefeatedPassAction(3), 27);
    EXPECT_FALSE(game->PlayerFinishedActions(3));
}

TEST_F(Permissions, APatientMayPassOnlyWhenHeCanNeitherLeaveNorTakeSupplies)
{
    Player& patient = game.Place(0, "Port");
    patient.InHospital = true;
    // By night he cannot leave, but he can still take supplies, so passing is closed. Once he has
    // supplied, passing opens at night, while by day the open road and sea keep it closed.
    EXPECT_EQ(OpenTo(patient, TimePhase::Night), "");

    Record(SupplyAction(0, patient.Location->ID));
    EXPECT_EQ(OpenTo(patient, TimePhase::Day), "road sea ");
    EXPECT_EQ(OpenTo(patient, TimePhase::Night), "pass ");
}

TEST_F(Permissions, WhereAHunterStandsLimitsHisErrands)
{
    struct Case
    {
        std::string Location;
        bool InHospital;
        std::array<bool, 3> ReserveSupplyRest;
    };
    const Case cases[] = {
        {"Market", false, {true, true, true}},
        {"Market", true, {false, true, false}},
        {"Castle", false, {false, false, true}},
        {"West Sea", false, {false, false, false}},
    };
    Player& hunter = game.Place(0, "Market");
    EXPECT_FALSE(game->CanHunterRest(hunter)) << "at full health";
    // Wounds him, so that the place alone decides whether he may rest in the rows below.
    hunter.CharacterSheet().Health = 1;
    for (const auto& [location, inHospital, expected] : cases)
    {
        game.Place(0, location).InHospital = inHospital;
        const std::array open{game->CanHunterReserveRailTicket(hunter), game->CanHunterSupply(hunter),
                              game->CanHunterRest(hunter)};
        EXPECT_EQ(open, expected) << location;
    }

    game.Activate("Devilish Power");
    EXPECT_FALSE(game->CanHunterSupply(game.Place(0, "Market")));
}

TEST_F(Permissions, ASearchNeedsAnEncounterAndClearAir)
{
    game.AddOlderHideout("Mill");
    game.AddOlderHideout("Spa", {"Wolves"});
    EXPECT_FALSE(game->CanHunterSearch(game.Place(0, "Mill")));
    EXPECT_TRUE(game->CanHunterSearch(game.Place(0, "Spa")));

    // The search counts against hunter 0 alone; hunter 1 may still search the same place.
    Record(SearchAction(0, 0));
    EXPECT_FALSE(game->CanHunterSearch(game->Players[0]));
    EXPECT_TRUE(game->CanHunterSearch(game.Place(1, "Spa")));
    game.PlaceToken(TokenType::Fog, "Spa", MorvaneSeat);
    EXPECT_FALSE(game->CanHunterSearch(game->Players[1]));
}

TEST_F(Permissions, TradingAndTheBondNeedAPartner)
{
    Player& partner = game.Place(0, "Port");
    game.Place(1, "West Sea");
    const Player& atAnyDistance = game.Place(2, "Mine");
    const Player& psychic = game.Place(3, "Port");
    EXPECT_TRUE(game->CanHunterTrade(psychic));
    EXPECT_TRUE(game->CanHunterUseSpecialAbility(psychic));
    EXPECT_FALSE(game->CanHunterUseSpecialAbility(partner));

    // Takes away the only hunter who shares Port with the psychic. Hunter 1 at sea and hunter 2 at
    // Mine do not serve as partners for him, so both trading and the bond close.
    partner.InHospital = true;
    EXPECT_FALSE(game->CanHunterTrade(psychic));
    EXPECT_FALSE(game->CanHunterUseSpecialAbility(psychic));
    // Hunter 2 still has the psychic at Port to trade with, though the same pair was refused when
    // the psychic asked. Once the psychic is at sea too, the others are at sea or in hospital and
    // nobody is left.
    EXPECT_TRUE(game->CanHunterTrade(atAnyDistance));
    game.Place(3, "West Sea");
    EXPECT_FALSE(game->CanHunterTrade(atAnyDistance));
}

TEST(CardPermissions, NeedACardThatCanBePlayedNow)
{
    Scenario game;
    const auto hunterMayPlay = [&] {
        return game.State().CanHunterUseSpecialAction(*game.Hunter(0), game.Controller());
    };
    game.Hunter(0).Holds("Keepsake").Holds("Trinket");
    game.Morvane().Holds("Omen");
    EXPECT_FALSE(hunterMayPlay());
    EXPECT_FALSE(game.State().CanMorvaneUseCards(game.Controller()));

    game.Hunter(0).Holds("Second Wind");
    game.Morvane().Holds("Night Feast");
    EXPECT_TRUE(hunterMayPlay());
    EXPECT_TRUE(game.State().CanMorvaneUseCards(game.Controller()));

    // He still holds a card that was playable on land, so it is the sea that closes it.
    game.Hunter(0).StartsAt("West Sea");
    EXPECT_FALSE(hunterMayPlay());
}
}
}
