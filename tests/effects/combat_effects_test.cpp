/*
 * Tests combat card effects by resolving them against a round that is already under way. MidRound
 * writes that round straight into the game state, Resolve runs steps written as card data for a
 * seat and a card, and the checks read health, tokens, combatants and discards afterwards. The
 * order matters: a game must be started before MidRound arranges it, and the engaged hunter is the
 * first one unless a test changes that. EffectAsks tests run once for each kind of decider, so
 * their scripted answers must also suit the computer. The animation tests at the end use a game
 * and view of their own, because they depend on the passing of frames.
 */
#include "effects/effect_scenario.h"

#include "runtime/completion_source.h"
#include "state/events/player_events.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
using CombatEffects = EffectTest;

/// The first two hunters fight, with a Pistol and a Cross. Morvane has played Claws and engaged the first.
Scenario& MidRound(Scenario& game, bool againstVampire = false)
{
    // Both cards are given before the round is arranged, so the hands already hold them when
    // SetupCombatCards runs.
    const ItemCardRef pistol(game.Hunter(0).Give("Pistol"));
    const ItemCardRef cross(game.Hunter(1).Give("Cross"));
    // The two IDs are looked up in the capture list, outside the body. Naming game inside the body
    // would make the default capture copy the whole Scenario.
    return game.Arrange([=, claws = game.Card("Claws").ID, vampire = game.Card("Fledgling").ID](GameState& state) {
        CombatState& combat = state.CombatState;
        combat.PlayersInCombat = {&state.PlayerAt(0), &state.PlayerAt(1), &state.MorvanePlayer()};
        combat.InCombat = true;
        combat.SetupCombatCards(state, {});
        combat.HunterChosenCards[&state.PlayerAt(0)] = pistol;
        combat.HunterChosenCards[&state.PlayerAt(1)] = cross;
        combat.MorvaneChosenCombatCard = MorvaneCombatCardRef(claws);
        combat.EngagedHunter = &state.PlayerAt(0);
        // Left unset, Morvane fights in person and the "vampire" effects land on him. Set, they
        // land on the Fledgling.
        if (againstVampire)
            combat.VampireInCombat = VampireEncounterCardRef(vampire);
    });
}

// Keeps the order of PlayersInCombat, which the ElementsAre checks rely on.
Seats Combatants(const Scenario& game)
{
    return Select(game.State().CombatState.PlayersInCombat, &Player::Seat);
}

// HitVampire(2) gives {"$type": "DamageVampireCombatEffect", "Damage": 2}. Who is hurt depends on
// the round: Morvane, or the vampire that fights in his place.
std::string HitVampire(int damage)
{
    return Effect("DamageVampireCombatEffect", fmt::format(R"("Damage": {})", damage));
}

// Fits only the effects whose member is called StatusEffect; RemoveSelfStatusEffectCombatEffect
// calls it Effect and is written out where it is used.
std::string WithStatus(std::string_view type, std::string_view status)
{
    return Effect(type, fmt::format(R"("StatusEffect": "{}")", status));
}

// The nested effect is a follow-up that depends on the blow landing, so mesmerism shows whether
// the 2 damage went through.
const std::string Maul = Effect("DamageEngagedHunterCombatEffect",
                                R"("Damage": 2, "OnSuccessEffect": {"$type": "MesmerizeEngagedHunterCombatEffect"})");

TEST_F(CombatEffects, HunterConditionsReadTheRound)
{
    Scenario& game = MidRound(Start());
    // The second hunter's Cross cancels Claws and puts On Guard on all hunters. This has to come
    // first, as the cancellation and On Guard rows below read what it leaves behind.
    Resolve(
        {Effect("CancelVampireCardCombatEffect"), WithStatus("AddGlobalHunterStatusEffectCombatEffect", "On Guard")},
        {1}, game.Card("Cross"));

    // The last two are the answers for the engaged hunter's Pistol, and for the other's Cross.
    const std::tuple<const char*, bool, bool> cases[] = {
        {R"("WasPlayed": ["Fangs", "Claws"])", true, true},
        {R"("WasPlayed": ["Fangs"])", false, false},
        {R"("IsEngagedHunterRequired": true)", true, false},
        {R"("ThisCancelledMorvaneCard": true)", false, true},
        {R"("GlobalHunterEffectsNotPresent": ["Bleeding"])", true, true},
        {R"("GlobalHunterEffectsNotPresent": ["Bleeding", "On Guard"])", false, false},
    };
    // In both lists one match decides: Claws alone satisfies ["Fangs", "Claws"], and On Guard
    // alone fails ["Bleeding", "On Guard"]. Claws still counts as played although it was
    // cancelled.
    for (const auto& [members, forPistol, forCross] : cases)
    {
        const std::string condition = Effect("HunterCombatEffectConditionParams", members);
        EXPECT_EQ(IsMet(condition, {0}, game.Card("Pistol")), forPistol) << members;
        EXPECT_EQ(IsMet(condition, {1}, game.Card("Cross")), forCross) << members;
    }
    // The condition is about one hunter, so two targets are refused even when it demands nothing.
    EXPECT_THROW(IsMet(Effect("HunterCombatEffectConditionParams"), {0, 1}, {}), std::invalid_argument);
}

// Asks each condition before and after one change of state and expects the answer to flip, so a
// condition that ignores its member, or reads the wrong part of the state, fails one of the two
// checks.
TEST_F(CombatEffects, EachVampireConditionTurnsOnWhatItNames)
{
    struct Case
    {
        const char* Members;
        bool MetBefore;
        // A plain function pointer, so the lambdas in the table cannot capture and must find
        // everything through the state.
        void (*Change)(GameState&);
    };
    // The first two rows show that WasPlayed looks at the engaged hunter's card alone: Pistol
    // stops matching once nobody is engaged, and Cross starts matching once the second hunter is.
    const Case cases[] = {
        {R"("WasPlayed": ["Pistol"])", true, [](GameState& state) { state.CombatState.EngagedHunter = nullptr; }},
        {R"("WasPlayed": ["Cross"])", false,
         [](GameState& state) { state.CombatState.EngagedHunter = &state.PlayerAt(1); }},
        {R"("IsNight": true)", false, [](GameState& state) { state.Turn.Phase = TimePhase::Dusk; }},
        {R"("MorvaneInCombat": true)", true,
         [](GameState& state) { state.CombatState.VampireInCombat.emplace(state.EncounterCards.Index.Count() - 1); }},
        {R"("EngagedHunterIsMesmerized": true)", false,
         [](GameState& state) { state.PlayerAt(0).IsMesmerized = true; }},
        {R"("GreaterThanDespairCount": true)", true, [](GameState& state) { state.Despair = 2; }},
        {R"("GreaterThanTwoCombatCards": true)", false,
         [](GameState& state) { state.CombatState.MorvanePlayedCombatCards.emplace_back(0); }},
        {R"("MustNotBeEnraged": true)", true, [](GameState& state) { state.CombatState.VampireEnraged = true; }},
        {R"("HunterInCombat": true)", true,
         [](GameState& state) { state.CombatState.PlayersInCombat = {&state.MorvanePlayer()}; }},
        {R"("PlottingNotOfferedCancellation": true)", true,
         [](GameState& state) { state.CombatState.PlottingOfferedCancellation = true; }},
    };
    for (const Case& test : cases)
    {
        // Every row gets a new game, or the changes of earlier rows would pile up.
        Scenario& game = MidRound(Start());
        // Two played cards are the limit case for GreaterThanTwoCombatCards: 2 is not enough, and
        // the third card added by that row's change is.
        game.Arrange(
            [](GameState& state) { state.CombatState.MorvanePlayedCombatCards.assign(2, MorvaneCombatCardRef(0)); });
        const std::string condition = Effect("VampireCombatEffectConditionParams", test.Members);

        EXPECT_EQ(IsMet(condition, {MorvaneSeat}, {}), test.MetBefore) << test.Members;
        game.Arrange(test.Change);
        EXPECT_NE(IsMet(condition, {MorvaneSeat}, {}), test.MetBefore) << test.Members;
    }
}

TEST_F(CombatEffects, APreventedBlowHasNoFollowUp)
{
    Scenario& game = MidRound(Start());
    // The protection must be in place before the blow, since it acts on damage still to come.
    PlayEvent(0, {Effect("SelfPreventFatalDamageEventEffect")});
    Resolve({Maul}, {MorvaneSeat}, game.Card("Claws"));

    // The notice names the full 2 damage of the blow, and ElementsAre also rules out any further
    // notice.
    EXPECT_THAT(View.Said, ElementsAre("prevented 2"));
    EXPECT_FALSE(game.Hunter(0)->IsMesmerized);
}

TEST_F(CombatEffects, MorvaneIsCreditedWithHisOwnBlowsOnly)
{
    // The same blow is struck first by Morvane himself and then by a vampire fighting for him. The
    // hunter suffers alike, but only the first may count as Morvane's damage.
    for (const bool vampire : {false, true})
    {
        Scenario& game = MidRound(Start(), vampire);
        int credited = 0;
        // Declared after credited, which the handler writes by reference, so it is destroyed
        // before the counter.
        const Subscription listening =
            PlayerEvents::PlayerDamageDealt.Subscribe([&](Player&, int damage) { credited += damage; });
        Resolve({Maul}, {MorvaneSeat}, game.Card("Claws"));

        EXPECT_EQ(game.Hunter(0).Health(), 8);
        EXPECT_TRUE(game.Hunter(0)->IsMesmerized);
        EXPECT_EQ(credited, vampire ? 0 : 2);
    }
}

TEST_F(CombatEffects, MesmerizingBluntsWeaponsOnlyAndNeverHeals)
{
    // Each row is seat, card, damage on the card and damage dealt. Only the engaged hunter's
    // weapon loses a point (2 becomes 1); the Cross and the other hunter's Pistol keep theirs. The
    // last row holds the floor: 0 stays 0 and does not become -1, which would heal.
    const std::tuple<int, const char*, int, int> cases[] = {
        {0, "Pistol", 2, 1}, {0, "Cross", 2, 2}, {1, "Pistol", 2, 2}, {0, "Pistol", 0, 0}};
    for (const auto& [seat, card, damage, dealt] : cases)
    {
        Scenario& game = MidRound(Start());
        // Starting from 10 leaves room above, so a wrongly healed point would show as 11.
        game.Morvane().WithHealth(10);
        Resolve({Effect("MesmerizeEngagedHunterCombatEffect"), HitVampire(damage)}, {seat}, game.Card(card));
        EXPECT_EQ(game.Morvane().Health(), 10 - dealt) << seat << card;
    }
}

TEST_F(CombatEffects, AVampireBearsItsOwnWoundsAndHealing)
{
    Scenario& game = MidRound(Start(), true);
    game.Morvane().WithHealth(10);
    Resolve({HitVampire(2), Effect("HealVampireCombatEffect", R"("RestoreAmount": 1)")}, {0}, game.Card("Pistol"));

    // The Fledgling goes from 3 to 1 and back to 2, while Morvane's 10 stays as it was, neither
    // hurt nor healed.
    EXPECT_EQ(game.State().CombatState.VampireInCombat->GetVampireCard(game.State())->Health, 2);
    EXPECT_EQ(game.Morvane().Health(), 10);
}

// Once the engaged hunter is gone, effects aimed at him must do nothing instead of failing or
// picking the hunter who is left.
TEST_F(CombatEffects, StepsAimedAtTheEngagedHunterMissOnceHeHasLeft)
{
    Scenario& game = MidRound(Start());
    const std::string remove = Effect("RemoveEngagedHunterCombatEffect");
    Resolve({remove}, {MorvaneSeat}, game.Card("Claws"));
    EXPECT_THAT(Combatants(game), ElementsAre(1, MorvaneSeat));

    // Comparing hashes of the whole state catches a stray change anywhere, not just in the fields
    // a test would think of checking.
    const auto before = game.State().GetHash();
    Resolve({remove, Maul, Effect("BiteEngagedHunterCombatEffect"), Effect("MesmerizeEngagedHunterCombatEffect"),
             Effect("DiscardEngagedHunterCardCombatEffect"),
             WithStatus("AddEngagedHunterStatusEffectCombatEffect", "Bleeding")},
            {MorvaneSeat}, game.Card("Claws"));
    EXPECT_EQ(game.State().GetHash(), before);
}

TEST_F(CombatEffects, TheDefeatedAndTheFleeingLeave)
{
    Scenario& game = MidRound(Start());
    game.Hunter(1).Bitten(2);
    // The first step removes the hunter with two bites, whoever plays the card. The second removes
    // its own target, here Morvane, which leaves seat 0 alone.
    Resolve({Effect("CheckDefeatedHuntersCombatEffect"), Effect("RemoveSelfCombatEffect")}, {MorvaneSeat},
            game.Card("Claws"));
    EXPECT_THAT(Combatants(game), ElementsAre(0));
}

TEST_F(CombatEffects, StatusEffectsGoOnTheNamedBearerAndActForTheCardsPlayer)
{
    Scenario& game = MidRound(Start());
    const std::string bleed = WithStatus("AddVampireStatusEffectCombatEffect", "Bleeding");
    const auto fire = [](std::string_view trigger) {
        return Effect("TriggerStatusEffectCombatEffect", fmt::format(R"("Condition": ["{}"])", trigger));
    };

    // The bearer and the card's player are kept apart on purpose. On Guard ends up on hunter 0,
    // who is engaged, but the card is resolved for hunter 1, so the PreBitten trigger must protect
    // hunter 1. Hunter 1's own On Guard is added and taken off again first, so it cannot be the
    // cause.
    Resolve({bleed, bleed, bleed, WithStatus("RemoveVampireStatusEffectCombatEffect", "Bleeding"),
             fire("HunterCombatCard"), WithStatus("AddSelfStatusEffectCombatEffect", "On Guard"),
             Effect("RemoveSelfStatusEffectCombatEffect", R"("Effect": "On Guard")"),
             WithStatus("AddEngagedHunterStatusEffectCombatEffect", "On Guard"), fire("PreBitten")},
            {1}, game.Card("Cross"));

    EXPECT_EQ(game.Morvane().Health(), 12);
    // The token is still there after its trigger has fired.
    EXPECT_EQ(game.Hunter(0)->CombatStatusEffects.size(), 1U);
    EXPECT_THAT(game.Hunter(1)->CombatStatusEffects, IsEmpty());
    EXPECT_TRUE(game.Hunter(1)->BitePrevented);
}

// Hunter 0's Pistol stores the damage, but hunter 1's Cross releases it, so hunter 1 takes it. He
// drops from 9 to 8 and not to 7, because the first release empties the store and the second finds
// nothing.
TEST_F(CombatEffects, HeldBackStepsRunOnceForTheCardThatReleasesThem)
{
    Scenario& game = MidRound(Start());
    const std::string release = Effect("ResolveAndClearEndOfCardCombatEffect");
    Resolve(
        {Effect("AddEndOfCardCombatEffect", R"("ResolveEffects": [{"$type": "DamageSelfEventEffect", "Damage": 1}])")},
        {0}, game.Card("Pistol"));
    Resolve({release, release}, {1}, game.Card("Cross"));

    EXPECT_EQ(game.Hunter(0).Health(), 10);
    EXPECT_EQ(game.Hunter(1).Health(), 8);
}

TEST_P(EffectAsks, WhichHuntersACombatCardHitsAndAllowsForTooFew)
{
    Scenario& game = MidRound(StartAsking({MorvaneSeat}));
    // Asks for three although only two hunters fight, so the minimum has to give way to the number
    // available.
    const std::string selectThree =
        Effect("SelectHunterTargetsCombatEffect", R"("MinSelection": 3, "MaxSelection": 3)");
    const std::string hit = Effect("DamageSelectedHuntersCombatEffect", R"("Damage": 3)");

    // The picks cost both hunters 3, from 10 to 7 and from 9 to 6, and then both leave. The second
    // selection has nobody to offer, so it needs no answer, and the second hit must not reach the
    // hunters picked earlier.
    Resolve({selectThree, hit, Effect("RemoveSelectedHuntersCombatEffect"), selectThree, hit}, {MorvaneSeat},
            game.Card("Claws"), SelectCombatCardEffectTargetAction{MorvaneSeat, {0, 1}});

    EXPECT_EQ(game.Hunter(0).Health(), 7);
    EXPECT_EQ(game.Hunter(1).Health(), 6);
    EXPECT_THAT(Combatants(game), ElementsAre(MorvaneSeat));
}

TEST_P(EffectAsks, WhichCardMorvanePlotsForUnlessHisDeckIsEmpty)
{
    Scenario& game = MidRound(StartAsking({MorvaneSeat}));
    // With one card left, the computer can only pick the card that the scripted answer names. It
    // also means the second plot meets an empty deck and must pass without a question, which is
    // why one answer is enough for two steps.
    game.Arrange([](GameState& state) { state.MorvaneCombatCards.Deck.Cards.resize(1); });
    const MorvaneCombatCardRef last = game.State().MorvaneCombatCards.Deck.Cards.front();
    const std::string plot = Effect("PlottingSelectCombatCardCombatEffect");

    Resolve({plot, plot}, {MorvaneSeat}, game.Card("Plotting"), PlottingSelectCardAction{MorvaneSeat, last.ID});

    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_EQ(game.State().CombatState.MorvaneCombatHand.back(), last);
}

TEST_P(EffectAsks, NobodyButLogsTheLossOfCombatItems)
{
    Scenario& game = MidRound(StartAsking({0, 1}));
    // Takes the very card in the hunter's hand, which is the one that DiscardSelf has to move.
    const CardRef cross = game.Hunter(1)->Hand().ItemCards.at(0);
    Resolve({Effect("DiscardEngagedHunterCardCombatEffect"), Effect("DiscardSelfCombatEffect")}, {1}, cross);

    // The engaged hunter's Pistol goes first and the Cross second, so the pile reads newest first.
    EXPECT_THAT(Names(game.State().ItemCards.Discard), ElementsAre("Cross", "Pistol"));
    // Leaving the hand is not enough: the cards must also vanish from what the hunters may play in
    // this combat.
    for (const int seat : {0, 1})
        EXPECT_THAT(game.State().CombatState.HunterPlayableCards.At(&*game.Hunter(seat)), IsEmpty());
}

TEST_P(EffectAsks, AHunterForAnotherCombatCard)
{
    Scenario& game = StartAsking({0});
    game.Hunter(0).Holds("Sabre");
    // Read before MidRound adds the Pistol, while the Sabre is the only item in hand. Holding it
    // this early also means SetupCombatCards finds it there.
    const CardRef sabre = game.Hunter(0)->Hand().ItemCards.at(0);
    MidRound(game);

    PlayEvent(0, {Effect("ChooseNewCombatCardEventEffect")}, HunterSelectCombatCardAction{0, sabre.ID});
    EXPECT_EQ(game.State().CombatState.HunterChosenCards.At(&*game.Hunter(0)), sabre);
}

TEST_P(EffectAsks, OnlyTheShooterToFollowUp)
{
    ItemCardData followUp;
    // The trigger on its effect is what makes this card a follow-up to a shot.
    followUp.ResolveEffects.emplace_back().PlayTriggers = ItemPlayTriggers::PostGunResolve;
    Scenario& game = MidRound(StartAsking({0}));
    game.Arrange([&followUp](GameState& state) {
        for (const int seat : {0, 1})
            state.PlayerAt(seat).Hand().ItemCards.push_back(state.ItemCards.CreateCard(followUp));
    });

    // Both hunters hold a follow-up, but the step is resolved for seat 0 alone. NullCardID turns
    // the offer down, and the single logged action shows that he is not asked again and the other
    // hunter not at all.
    Resolve({Effect("CheckPostGunResolveCombatEffect")}, {0}, game.Card("Pistol"),
            InvokeItemCardAction{0, NullCardID, ItemPlayTriggers::PostGunResolve});

    EXPECT_EQ(game.Logged<InvokeItemCardAction>().size(), 1U);
    EXPECT_EQ(game.AskedSeat(), NoSeat);
    // Ends the game while followUp still exists. The arranging lambda holds it by reference, and
    // the game belongs to the fixture, which outlives this local.
    game.Finish();
}

/// Each of its animations takes a second.
class AnimatingView : public ScriptedView
{
public:
    Task<> PlayCombatCardAnimation(Player&, std::function<Task<>()> uiCallback, std::string,
                                   std::shared_ptr<CompletionSource<bool>> end) override
    {
        co_await Delay(Seconds(1));
        // Fails before the callback and before end is completed, so a card waiting on either has
        // to be released by the game itself.
        Require(!Fails, "The animation is broken");
        co_await uiCallback();
        // The caller may pass no completion source, so it is checked first.
        if (end)
            end->Complete(true);
    }

    // Finishes at once, so the order of Seen is the order in which the steps ran.
    Task<> UpdatePlayerCombatInfo(PlayerList, CombatVisualsUpdateMode mode) override
    {
        Seen.emplace_back(EnumName(mode));
        return Task<>::Completed();
    }

    bool Fails = false;
    std::vector<std::string> Seen;
};

/// The order in which the view sees the animation's trigger point, a simultaneous step and the card's next step.
std::vector<std::string> Animate(std::string_view mode, bool fails)
{
    // The three modes serve as markers: MorvaneOnly for the animation's callback, HuntersOnly for
    // the simultaneous step and All for the card's next step.
    const auto refresh = [](std::string_view who) {
        return Effect("UpdateCombatVisualsCombatEffect", fmt::format(R"("VisualsUpdateMode": "{}")", who));
    };
    const std::string members =
        fmt::format(R"("AnimationPlayMode": "{}", "UICallbackEffect": {}, "SimultaneousResolveEffects": [{}])", mode,
                    refresh("MorvaneOnly"), refresh("HuntersOnly"));

    // Declared before the game, which keeps a pointer to it and so must be destroyed first.
    AnimatingView view;
    view.Fails = fails;
    Scenario game({.View = &view});
    // The frames let the one-second animation end even when the card did not wait for it; without
    // them FireAndForget would miss its callback.
    game.Run(StepOf({Effect("PlayCombatAnimationCombatEffect", members), refresh("All")}, {0}, game.Card("Pistol")))
        .StepFrames(100);
    return view.Seen;
}

// AwaitFull holds the next step back until the animation ends, and FireAndForget lets it go ahead.
// Only the third mode runs the simultaneous step, which comes before the callback because the
// animation is still in its first second.
TEST(CombatAnimation, TheModeSaysWhatWaitsForIt)
{
    EXPECT_THAT(Animate("AwaitFull", false), ElementsAre("MorvaneOnly", "All"));
    EXPECT_THAT(Animate("FireAndForget", false), ElementsAre("All", "MorvaneOnly"));
    EXPECT_THAT(Animate("SimultaneousResolveEffects", false), ElementsAre("HuntersOnly", "MorvaneOnly", "All"));
}

// The callback's MorvaneOnly is missing because the animation broke before reaching it, yet All
// still follows, so the failure does not hold up the card.
TEST(CombatAnimation, OneThatFailsIsLoggedAndReleasesTheCard)
{
    // Must exist before the game runs, or the message would be logged unseen.
    const LogCapture log;
    EXPECT_THAT(Animate("SimultaneousResolveEffects", true), ElementsAre("HuntersOnly", "All"));
    EXPECT_TRUE(log.Contains("The animation is broken"));
}
}
}
