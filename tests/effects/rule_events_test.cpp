/*
 * Plays event cards built from small pieces of JSON in a scripted game and checks what each effect
 * leaves behind in state, action log and spoken messages. A test sets up a Scenario with Start or
 * StartAsking, hands out cards and tokens, and passes effects to PlayEvent together with the
 * answers the seats are to give. The effects in one call run in the listed order on the same
 * state, so an earlier one can change what a later one finds. Conditions take the same route as
 * data: IsMet evaluates an EventConditionParam against the current game without playing a card.
 */
#include "effects/effect_scenario.h"

#include "runtime/archive.h"
#include "state/events/player_events.h"

namespace Crovask::Tests
{
namespace
{
using RuleEvents = EffectTest;

// All passes share one game, so the pass with false has to undo what the pass with true did. A
// switch that could be turned on but not off would fail on its second pass.
TEST_F(RuleEvents, EachFlagSwitchesItsOwnRequirementOnAndOff)
{
    struct Case
    {
        const char* Type;
        const char* Member;
        const char* Requirement;
        // Tells which way round the requirement reads. Three of the requirements are negations, so
        // they hold while their flag is off; the carriage requirement holds while its flag is on.
        bool MetWhileSet = false;
    };
    Scenario& game = Start();
    for (const Case& test : {Case{"FalseTipEventEffect", "IsFalseTip", "NotFalseTip"},
                             Case{"PreventFalseTipEventEffect", "IsFalseTipPrevented", "FalseTipNotPrevented"},
                             Case{"SensationalistPressEventEffect", "IsSensationalistPress", "NotSensationalistPress"},
                             Case{"CharteredCarriageEventEffect", "IsCharteredCarriage", "IsCharteredCarriage", true}})
    {
        for (const bool set : {true, false})
        {
            PlayEvent(0, {Effect(test.Type, fmt::format(R"("{}": {})", test.Member, set))});
            const std::string condition = Effect("EventConditionParam", fmt::format(R"("{}": true)", test.Requirement));
            // With IsFalseTip set to true, set == MetWhileSet is true == false, so NotFalseTip
            // must be unmet. After the pass with false it is false == false, and the requirement
            // must be met again.
            EXPECT_EQ(IsMet(condition, {0}, game.Card("Keepsake")), set == test.MetWhileSet) << test.Type;
        }
    }
}

TEST_F(RuleEvents, SwitchesReachTheStateThatTheRulesRead)
{
    // Each effect is paired with a reader for the one place where its result must show up. The
    // lambdas capture nothing, which is what lets them convert to plain function pointers.
    const std::pair<std::string, bool (*)(GameState&)> cases[] = {
        {Effect("KeepCardInHandEventEffect", R"("KeepCard": true)"),
         [](GameState& state) { return state.EventState.KeepCardInHand; }},
        {Effect("CancelCombatEventEffect"), [](GameState& state) { return state.CombatState.CombatCancelled; }},
        {Effect("CancelEncounterEventEffect"),
         [](GameState& state) { return state.EncounterState.NextEncounterCancelled; }},
        {Effect("PreventEncounterEventEffect"),
         [](GameState& state) {
             // The other readers look at a stored flag, while this one asks the rule itself, with
             // the data of a particular encounter card, whether that encounter would be discarded.
             return state.EncounterState.EncounterShouldBeDiscarded(EncounterCardRef(0).Data(state));
         }},
        {Effect("SetPlottingOfferedCancellationCombatEffect"),
         [](GameState& state) { return state.CombatState.PlottingOfferedCancellation; }},
        {Effect("SetVampireEnragedCombatEffect", R"("Enraged": true)"),
         [](GameState& state) { return state.CombatState.VampireEnraged; }},
    };
    Scenario& game = Start();
    for (const auto& [effect, isSet] : cases)
    {
        // The game is not restarted between cases, so this also proves that none of the effects
        // played earlier in the list has set this switch by accident.
        EXPECT_FALSE(isSet(game.State())) << effect;
        PlayEvent(0, {effect});
        EXPECT_TRUE(isSet(game.State())) << effect;
    }
}

TEST_F(RuleEvents, AHiddenSeaIsAHiddenLocationButNoHiddenCity)
{
    Scenario& game = Start(WithPowers());
    // The first trail card is turned face up so that the trail starts with nothing hidden.
    // Otherwise the first check below would already find a hidden location.
    game.Arrange([](GameState& state) { state.LocationTrail[0]->GetLocationCard().Reveal(); });
    const auto isMet = [&](std::string_view members) { return IsMet(Effect("EventConditionParam", members), {0}, {}); };
    EXPECT_FALSE(isMet(R"("HiddenLocationOnTrail": true)"));

    // A sea laid face down satisfies the wider requirement but not the one about cities, which
    // keeps the two from being treated as one.
    LayPower("Wolf Form", "East Sea");
    EXPECT_TRUE(isMet(R"("HiddenLocationOnTrail": true)"));
    EXPECT_FALSE(isMet(R"("HiddenCityOnTrail": true)"));

    LayPower("Hide");
    // Hide counts as a hidden city, unlike the sea. Two requirements are put into one condition
    // here, so the condition has to cope with more than one member at a time.
    EXPECT_TRUE(isMet(R"("HiddenCityOnTrail": true, "IsMorvaneNotDefeated": true)"));
}

TEST_P(EffectAsks, EachSeatThatCanRespondOnce)
{
    Scenario& game = StartAsking({1, MorvaneSeat});
    game.Hunter(1).Holds("Tip-off");
    const int whispers = game.Morvane().Give("Whispers");
    game.Morvane().Holds("Whispers");
    constexpr auto trigger = EventPlayTriggers::Immediately;

    // Hunter 1 passes by answering with NullCardID, and Morvane answers with the id of a real
    // card. Both answers name the trigger that the effect asks about.
    PlayEvent(0, {Effect("CheckPlayTriggerEventEffect", R"("PlayTrigger": ["Immediately"])")},
              InvokeEventCardAction{1, NullCardID, trigger}, InvokeEventCardAction{MorvaneSeat, whispers, trigger});

    // A pass is logged as an action too, so two entries mean one answer from each seat. Morvane
    // still has a Whispers at the end, and holding it does not earn him a second question.
    EXPECT_EQ(game.Logged<InvokeEventCardAction>().size(), 2U);
    EXPECT_EQ(game.State().Influence, 1);
    EXPECT_TRUE(game.Morvane().Has("Whispers"));
}

TEST_F(RuleEvents, AlliesJoinTheirOwnSideAndLeaveItSeparately)
{
    Scenario& game = Start();
    const int guide = game.Hunter(1).Give("Guide");
    const int henchman = game.Morvane().Give("Henchman");
    // The two sides play their allies under different triggers, Immediately for the hunter and
    // Morvane for his opponent, and both allies are in play when the removal runs.
    game.Play(InvokeEventCardAction{1, guide, EventPlayTriggers::Immediately});
    game.Play(InvokeEventCardAction{MorvaneSeat, henchman, EventPlayTriggers::Morvane});

    PlayEvent(0, {Effect("RemoveAllyEventEffect", R"("RemoveMorvaneAlly": true)")});

    // RemoveMorvaneAlly touches one side: the Guide stays in its slot, and the discard pile holds
    // the Henchman alone.
    EXPECT_EQ(game.State().HunterAlly, EventCardRef(guide));
    EXPECT_FALSE(game.State().MorvaneAllyInPlay());
    EXPECT_THAT(Names(game.State().EventCards.Discard), ElementsAre("Henchman"));
}

TEST_F(RuleEvents, ACardStaysInPlayForAsLongAsItsTrackerSays)
{
    Scenario& game = Start();
    game.Play(InvokeEventCardAction{0, game.Hunter(0).Give("Long Night"), EventPlayTriggers::Immediately});
    EXPECT_THAT(View.Said, ElementsAre("ui_card_in_play_msg card_name_Long Night"));

    // The card has to outlast the change to Night and be gone by the Morvane phase. Checking both
    // ends catches a tracker that drops it a phase too early as well as one that never drops it.
    EXPECT_TRUE(game.AdvanceTo(TimePhase::Night).State().IsLongNight());
    EXPECT_FALSE(game.AdvanceTo(TimePhase::Morvane).State().IsLongNight());
}

TEST_F(RuleEvents, TheHunterOfTheWindowIsBittenAndDelayedNotTheCardsPlayer)
{
    Scenario& game = Start();
    // The window belongs to seat 3 while seat 0 plays the card, so an effect that took the player
    // of the card for its target would hit the wrong hunter.
    OpenWindowFor(3);
    PlayEvent(0, {Effect("BiteTargetHuntersEventEffect"), Effect("DelayTargetHunterEventEffect")});

    EXPECT_EQ(game.Hunter(3).Bites(), 2);
    EXPECT_TRUE(game.Hunter(3)->IsDelayed());
    EXPECT_FALSE(game.Hunter(0)->IsDelayed());
}

TEST_F(RuleEvents, ShieldedSelfDamageIsNeitherTakenNorReported)
{
    Scenario& game = Start();
    std::vector<int> reported;
    // The listener writes into a local vector by reference. The vector is declared first and
    // therefore destroyed after the subscription, so the listener cannot outlive what it writes
    // to.
    const Subscription listening =
        PlayerEvents::SelfDamageDealt.Subscribe([&](Player&, int damage) { reported.push_back(damage); });

    // Order matters here: the shield must be up before the first damage. It stops the 3, and the 1
    // that follows gets through.
    PlayEvent(0, {Effect("SelfPreventFatalDamageEventEffect"), Effect("DamageSelfEventEffect", R"("Damage": 3)"),
                  Effect("DamageSelfEventEffect", R"("Damage": 1)")});

    // Only the second hit counts, in health and in the event alike. Had the 3 been reported as
    // dealt, the listener would have collected 3 and 1.
    EXPECT_EQ(game.Hunter(0).Health(), 9);
    EXPECT_THAT(View.Said, ElementsAre("prevented 3"));
    EXPECT_THAT(reported, ElementsAre(1));
}

TEST_F(RuleEvents, ACardThatLacksARecordItNeedsIsRefusedWhenItLoads)
{
    Start();
    // A record can be absent in several ways: left out altogether, or written as an explicit null.
    // In the last case a callback effect is given, but no other member beside it.
    for (const std::string& effect :
         {Effect("SetSelfInPlayStateEventEffect"), Effect("AddSelfStatusEffectCombatEffect", R"("StatusEffect": null)"),
          Effect("PlayCombatAnimationCombatEffect", R"("UICallbackEffect": {"$type": "BatsEncounterEffect"})")})
        EXPECT_THROW(PlayEvent(0, {effect}), DataError) << effect;
}

TEST_P(EffectAsks, WhichTokenToRemoveWhoeverPlacedIt)
{
    Scenario& game = StartAsking({0});
    // There are two fogs, so the removal has a real choice to make. The storm is there to show
    // that a token of another type is left alone.
    game.PlaceToken(TokenType::Fog, "Spa", 1)
        .PlaceToken(TokenType::Fog, "Mill")
        .PlaceToken(TokenType::Storm, "West Sea");
    Block("Spa", "Ford", ConnectionType::Road, MorvaneSeat);
    const auto remove = [](std::string_view token) {
        return Effect("RemoveTokenEventEffect", fmt::format(R"("Token": "{}")", token));
    };

    // Three removals need just two answers. No Consecrated token lies on the board, so that effect
    // passes without a question, and the next answer belongs to the roadblock.
    PlayEvent(0, {remove("Fog"), remove("Consecrated"), remove("Roadblock")},
              RemoveNodeTokenAction{0, TokenType::Fog, game.Node("Spa")},
              RemoveConnectionTokenAction{0, TokenType::Roadblock, ConnectionType::Road, game.Node("Spa"),
                                          game.Node("Ford")});

    const CVKBlockingManager& board = game.State().BlockingManager;
    // One fog and the storm remain. The roadblock that Morvane laid is gone although seat 0
    // removed it, so ownership does not limit the choice.
    EXPECT_THAT(Select(board.NodeBlockers(), &IToken::Type), ElementsAre(TokenType::Fog, TokenType::Storm));
    EXPECT_THAT(board.ConnectionBlockers(), IsEmpty());
}

// Shared by the two tests that follow. It is built at namespace level, outside any fixture, so
// Effect must not depend on a running scenario.
const std::string ConsecrateWhereHeStands = Effect(
    "ConsecratedGroundEventEffect",
    R"("HeavenlyHostData": "Heavenly Host", "PlaceTokenEventEffect": {"$type": "PlaceTokenEffect", "TokenType": "Consecrated"})");

TEST_P(EffectAsks, EachHolderOfTheHostToShowIt)
{
    Scenario& game = StartAsking({1, 2});
    const int first = game.Hunter(1).Give("Heavenly Host");
    const int second = game.Hunter(2).Give("Heavenly Host");

    PlayEvent(0, {ConsecrateWhereHeStands}, RevealItemCardsAction{1, MorvaneSeat, {first}},
              RevealItemCardsAction{2, MorvaneSeat, {second}});

    // Two cards shown give two tokens. ElementsAre compares in order, so the token in Market must
    // have been logged before the one in Junction.
    EXPECT_THAT(Select(game.Logged<PlaceNodeTokenAction>(), &PlaceNodeTokenAction::NodeID),
                ElementsAre(game.Node("Market"), game.Node("Junction")));
    // Showing the card is temporary: the mark must be cleared once the effect is over, or the card
    // would go on counting as seen.
    EXPECT_FALSE(game.State().ItemCards.Index[first].TemporarilyRevealed);
}

TEST_F(RuleEvents, AHostThatLayFaceUpCountsAsShownOnlyInOldSaves)
{
    for (const int version : {20, 21})
    {
        Scenario& game = Start({.SaveVersion = version});
        // The init-capture gives the card while the lambda is being built, before Arrange can run
        // it, so the index entry already exists when the card is turned face up.
        game.Arrange(
            [host = game.Hunter(1).Give("Heavenly Host")](GameState& state) { state.ItemCards.Index[host].Reveal(); });
        // The hunter declines in both passes, which leaves the version of the save as the one
        // thing that can change the outcome.
        PlayEvent(0, {ConsecrateWhereHeStands}, RevealItemCardsAction{1, MorvaneSeat, {NullCardID}});
        // Saves of version 20 count the card lying face up as shown and get one token despite the
        // refusal. From the next version on, declining means that no token is placed.
        EXPECT_EQ(game.Logged<PlaceNodeTokenAction>().size(), version == 20 ? 1U : 0U);
    }
}
}
}
