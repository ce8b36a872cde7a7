/*
 * Plays games through to a victory for either side, and stops computer-played games after varying
 * numbers of frames. In the two victories the script moves the clock to a phase and then plays
 * that phase's actions, so their order is the order of the game and later steps rely on the trail
 * and cards left by earlier ones. The last test replaces the script with `SlowView`, whose steps
 * take a frame, and checks that stopping the runner leaves none of them open.
 */
#include "actions/actions.h"
#include "controller/fight.h"
#include "runtime/scope_exit.h"
#include "support/test_game.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using enum Turn::TimePhase;

int At(Scenario& game, int seat)
{
    return game.State().PlayerAt(seat).RequireLocation().ID;
}

// Starts from wherever Morvane stands when this is called, so it must be built after his previous
// move was played. In `game.AdvanceTo(...).Play(Prowl(...))` that holds, because C++ finishes
// `AdvanceTo` before it evaluates the arguments of `Play`. Without an encounter ID the move
// carries no encounter card.
MorvaneMoveByRoad Prowl(Scenario& game, std::string_view to, int encounterId = NullCardID)
{
    return {MorvaneSeat, At(game, MorvaneSeat), game.Node(to), EncounterCardRef(encounterId), true};
}

TEST(WholeGame, MorvaneWinsWhenHisFledglingMaturesBehindFivePowers)
{
    Scenario game({.Rules = {.PowerCardsConfig = PowerCardFlags::All, .Lairs = true}});
    const auto power = [&](const char* name, std::optional<CardRef> companion = {}) {
        return MorvaneUsePowerCardAction(MorvaneSeat, game.Card(name).ID, companion);
    };
    game.Influence(10).Morvane().StartsAt("Mine");
    game.Hunter(1).Holds("2-1");
    game.PutOnTopOfDeck("Keepsake");
    // The ID is kept because this card is not placed until the lair is made, many turns later.
    const int guard = game.Morvane().Give("Wolves");

    game.Play(MoveBySea{0, game.Node("Port"), game.Node("West Sea"), true});
    game.Play(MoveByRail{1, game.Node("Market"), game.Node("Spa"), ConnectionType::RailWhite, true, true});
    game.Play(SupplyAction{2, game.Node("Junction")});
    game.Play(MoveByRoad{3, game.Node("Abbey"), game.Node("Village"), true});
    // The Fledgling goes down at the Castle. Two more moves by road and five power cards follow
    // before the game is won.
    game.AdvanceTo(Morvane).Play(Prowl(game, "Castle", game.Morvane().Give("Fledgling")));

    // Hunter 2 trades event cards at any distance, and hands one over to the hunter out at sea.
    const EventCardRef gift(game.Hunter(2).Give("Inquiry"));
    const Trade offer{.TradeeOwnedEventCards = {gift},
                      .TraderIdx = 2,
                      .CurrentProposerIdx = 2,
                      .OtherPlayerIdx = 0,
                      .TradedEventCards = true,
                      .TraderOfferedCards = {gift}};
    // The acceptance repeats the offer's terms with proposer and partner exchanged. `TraderIdx`
    // stays 2, as hunter 2 is still the one who asked for the trade.
    Trade acceptance = offer;
    acceptance.CurrentProposerIdx = 0;
    acceptance.OtherPlayerIdx = 2;
    acceptance.TradeAccepted = true;
    game.AdvanceTo(Night).Play(TradeRequestAction{2, 0, true}, ConfirmTradeAction{0, 2, true, true},
                               TradeProposalAction{2, &offer}, TradeProposalAction{0, &acceptance});
    EXPECT_TRUE(game.Hunter(0).Has("Inquiry"));
    ASSERT_EQ(game.Logged<TradeAction>().size(), 1U);
    game.AdvanceTo(Morvane).Play(Prowl(game, "Gorge"));
    game.AdvanceTo(Morvane).Play(Prowl(game, "Bridge"));
    game.AdvanceTo(Morvane).Play(power("Misdirect"), SelectEventCardLocationTargetAction{MorvaneSeat, {1}});
    // Played without advancing the clock, so it follows Misdirect within the same phase; the
    // powers before and after it each get a Morvane phase of their own.
    game.Play(power("Dark Call"));
    game.AdvanceTo(Morvane).Play(power("Feed"));
    // The arguments read the trail and deal the Cobwebs after the clock has moved. The last entry
    // of the trail becomes the lair, and the Wolves set aside at the start are then placed.
    game.AdvanceTo(Morvane).Play(power("Hide", EncounterCardRef(game.Morvane().Give("Cobwebs"))),
                                 ConvertHideoutToLairAction{MorvaneSeat, game.State().LocationTrail.back()},
                                 PlaceEncounterCardAction{MorvaneSeat, guard, 0, true});
    EXPECT_EQ(game.State().Lairs.size(), 1U);
    // Checked one turn before the end, so that the victory below can be put down to the last turn.
    EXPECT_FALSE(game.IsOver());

    // This time null is passed where the previous turn named a hideout, and the influence then
    // reaches its maximum.
    game.AdvanceTo(Morvane).Play(power("Wolf Form", LocationCardRef::FromNodeId(game.Node("Outpost"))),
                                 ConvertHideoutToLairAction{MorvaneSeat, nullptr});
    EXPECT_EQ(game.State().Influence, GameConfig::MAX_INFLUENCE);
    EXPECT_TRUE(game.IsOver());
}

TEST(WholeGame, TheHuntersWinByFollowingTheTrailPastAVampire)
{
    Fight game("Mesmerize", {});
    const auto fightItOut = [&] {
        // Starts each fight with the Sabre and alternates, so four rounds go Sabre, Flask, Sabre,
        // Flask. The game's end is tested too, since Morvane's defeat may come in the middle of a
        // fight.
        for (int round = 0; game.Combat().InCombat && !game.IsOver(); ++round)
            game.Round(round % 2 == 0 ? "Sabre" : "Flask");
    };
    game.Hunter(0).StartsAt("Village").Holds("Sabre").Holds("Flask").Holds("Flask");
    game.Morvane().WithHealth(6);
    game.PlaceEncounter("Mill", "Fledgling");
    const int blessing = game.Hunter(1).Give("Blessing");

    game.AdvanceTo(Morvane, InvokeEventCardsAction{1, {blessing}, EventPlayTriggers::Dusk},
                   PlaceNodeTokenAction{1, game.Node("Ford"), TokenType::Consecrated, 1});
    game.Play(Prowl(game, "Bridge"));
    // Morvane answers the arrival at the Mill with `NullCardID`, which leaves the Fledgling there
    // for the search at night. The action is given the node's number less one.
    game.AdvanceTo(Day).Play(
        MoveByRoad{0, game.Node("Village"), game.Node("Mill"), true},
        InvokeEncounterCardsAction{MorvaneSeat, {NullCardID}, game.Node("Mill") - 1, {0}, false, true});
    game.AdvanceTo(Night).Play(SearchAction{0, game.Node("Mill")});
    // Has to stop the test here: without a fight the loop in `fightItOut` would end at once and go
    // unnoticed.
    ASSERT_TRUE(game.Combat().HasVampireInCombat());
    fightItOut();
    EXPECT_FALSE(game.State().LocationTrail.back()->HasEncounterCard());

    // The Bridge is where Morvane prowled to, so the next night brings the fight with him in
    // person.
    game.AdvanceTo(Day).Play(MoveByRoad{0, game.Node("Mill"), game.Node("Bridge"), true});
    game.AdvanceTo(Night);
    fightItOut();
    EXPECT_EQ(game.Morvane().Health(), 0);
    EXPECT_TRUE(game.IsOver());
}

/// Takes a frame over its steps, as the real view takes many, and counts those that have not been unwound.
struct SlowView : NullUIDelegate
{
    Task<> MountRoutine(GameState&, GameController&) override { return Show(); }
    Task<> UpdatePhase(bool) override { return Show(); }
    Task<> UpdateDayOfWeek() override { return Show(); }
    Task<> MovePlayer(int, const Path&, ConnectionType) override { return Show(); }
    Task<> ShowCardReceive(int, CardRef) override { return Show(); }
    Task<> RunInvokeCardDialog(int, CardRef, std::string, bool) override { return Show(); }
    Task<> RevealMorvaneCombatCard(MorvaneCombatCardRef) override { return Show(); }

    // The guard lowers the count both when the step resumes and ends, and when its suspended
    // coroutine is destroyed. The frame's wait is the point at which a stop can catch it.
    Task<> Show()
    {
        ++Open;
        const ScopeExit close([this] { --Open; });
        co_await NextFrame();
    }

    int Open = 0;
};

TEST(WholeGame, TornDownInAnyFrameUnwindsEveryStepOfTheView)
{
    GameConfig config;
    for (PlayerConfig& seat : config.Players)
        seat.Type = PlayerType::AI;
    int interrupted = 0;
    for (int frames = 0; frames < 150; ++frames)
    {
        // Declared before the game so that it is destroyed after it; steps that are unwound still
        // write to the view's counter.
        SlowView view;
        TestGame game(TestContent(), view);
        game.Runner.RunController(config);
        for (int frame = 0; frame < frames; ++frame)
            game.Step();
        // Adds up the steps caught open at the moment of stopping. Were the sum 0 after all 150
        // games, the checks below would have passed without testing an interruption.
        interrupted += view.Open;
        game.Runner.Stop();
        ASSERT_EQ(view.Open, 0);
        ASSERT_FALSE(game.Runner.IsRunning() || game.Runner.Failure());
    }
    EXPECT_GT(interrupted, 0);
}
}
}
