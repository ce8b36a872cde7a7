/*
 * Runs the effects that several kinds of cards share, from their JSON text through to the changed
 * game state. Resolve takes the effect, the target seats, the card behind it and then the players'
 * answers as logged actions; ResolveEvent leaves the card out. The tests look at what was shown to
 * the view, at the notices left by marked effects and at the state afterwards. An answer that does
 * not match what was offered must end in CorruptLogError, so many tests come in pairs of an
 * accepted and a refused answer.
 */
#include "actions/cards/discard_actions.h"
#include "actions/morvane/trail_actions.h"
#include "actions/replies/choice_replies.h"
#include "actions/tokens/token_actions.h"
#include "cards/card_fixtures.h"
#include "cards/location_filters.h"
#include "state/events/player_events.h"
#include "state/sequences.h"

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// Keeps what the shared effects put before a person.
struct WatchfulView final : ScriptedView
{
    // Records the offer and completes without choosing; the choice itself comes from the action
    // that the test passes to Resolve.
    Task<> RunChooseResolveEffectDialog(int, std::string, std::vector<ChoiceButton> choices, CardRef card) override
    {
        Enabled = Select(choices, &ChoiceButton::Enabled);
        ShownCard = card;
        return Task<>::Completed();
    }

    Task<> RunInvokeCardDialog(int, CardRef card, std::string, bool) override
    {
        ShownCard = card;
        return Task<>::Completed();
    }

    Task<> HunterChooseDiscard(HunterCardChoiceDialogParams choice) override
    {
        Discards.push_back(std::move(choice));
        return Task<>::Completed();
    }

    Task<> RunOkDialog(std::string title, std::string description, std::string name,
                       std::vector<std::string> keys) override
    {
        // Copied and not moved, because the base class still needs the values for its own record.
        // A later dialog overwrites these two, whereas Discards keeps them all.
        Title = title;
        Keys = keys;
        return ScriptedView::RunOkDialog(title, description, name, keys);
    }

    std::vector<bool> Enabled;
    CardRef ShownCard;
    std::vector<HunterCardChoiceDialogParams> Discards;
    std::string Title;
    std::vector<std::string> Keys;
};

// Pairs the Wolves encounter with the place where it is met, in that order.
EncounterAndLocationRef WolvesAt(Scenario& game, std::string_view location)
{
    return {game.Card("Wolves").ID, game.Card(location).ID};
}

// Gives one entry for each blocker, so several tokens put on a node together show up as one name.
std::vector<std::string> TokenPlaces(Scenario& game)
{
    return Select(game.State().BlockingManager.NodeBlockers(),
                  [](const auto& token) { return token->BlockedNode().Name; });
}

// Option 0 is closed outside combat, option 1 has no conditions and is open, and option 2 is
// closed by a condition that is given no value. The doubled braces are literal ones for fmt; the
// single pairs take the marks.
std::string ThreeOptions()
{
    return fmt::format(R"({{"$type": "ChooseResolveEffect", "Options": [
        {{"ResolveEffects": [{}], "Conditions": [{{"$type": "InCombatUsableCondition"}}]}},
        {{"ResolveEffects": [{}]}},
        {{"Conditions": [{{"$type": "ConstantBoolUsableCondition"}}]}}]}})",
                       Mark("closed"), Mark("open"));
}

TEST(ChoiceEffects, OfferEveryOptionBesideTheEncounterAndRunTheOneChosen)
{
    WatchfulView view;
    Scenario game({.View = &view});
    // Both seats are targets, but the first, seat 1, answers alone, and the effect runs once. The
    // card shown is the encounter and not the Mill.
    Resolve(game, ThreeOptions(), {1, 0}, WolvesAt(game, "Mill"), SelectCardResolveEffectAction(1, 1));
    EXPECT_THAT(view.Enabled, ElementsAre(false, true, false));
    EXPECT_EQ(view.ShownCard, game.Card("Wolves"));
    EXPECT_THAT(view.Notices, ElementsAre("open"));
}

// The computer's seat 1 gets no scripted answer and has to find the one open option itself. Seat 2
// is played elsewhere, so its answer is supplied.
TEST(ChoiceEffects, AskTheComputerAndOtherMachinesByTheSameRoad)
{
    Scenario game({.Computer = {1}, .Remote = {2}});
    ResolveEvent(game, ThreeOptions(), {1});
    ResolveEvent(game, ThreeOptions(), {2}, SelectCardResolveEffectAction(2, 1));
    EXPECT_THAT(game.View().Notices, ElementsAre("open", "open"));
}

// Index 0 exists but is closed, while -1 and 3 lie outside the three options. The last two answers
// come from the wrong seat and as the wrong kind of action. A new game for each answer keeps one
// refusal from affecting the next.
TEST(ChoiceEffects, RefuseAnAnswerThatWasNotOffered)
{
    const auto expectRefused = [](auto answer) {
        Scenario game;
        EXPECT_THROW(ResolveEvent(game, ThreeOptions(), {1}, answer), CorruptLogError) << answer.ToString();
        EXPECT_THAT(game.View().Notices, IsEmpty());
    };
    for (const int index : {-1, 0, 3})
        expectRefused(SelectCardResolveEffectAction(1, index));
    expectRefused(SelectCardResolveEffectAction(2, 1));
    expectRefused(YesNoChoiceAction(1, true));
}

TEST(ChoiceEffects, AskNobodyWhenNoOptionIsOpen)
{
    const std::string onlyInCombat = fmt::format(R"({{"$type": "ChooseResolveEffect", "Options": [
        {{"ResolveEffects": [{}], "Conditions": [{{"$type": "InCombatUsableCondition"}}]}}]}})",
                                                 Mark("closed"));
    Scenario game({.Computer = {1}, .Remote = {2}});
    // Seats 0, 1 and 2 are a local player, the computer and a remote player. None of them may be
    // asked, so no answer is supplied and no choice may be logged.
    for (const int seat : {0, 1, 2})
        ResolveEvent(game, onlyInCombat, {seat});
    EXPECT_THAT(game.Logged<SelectCardResolveEffectAction>(), IsEmpty());
    EXPECT_THAT(game.View().Notices, IsEmpty());
}

TEST(ChoiceEffects, YesAndNoEachHaveTheirEffects)
{
    const std::string question = fmt::format(
        R"({{"$type": "ChooseYesNoResolveEffect", "YesOptionResolveEffects": [{}], "NoOptionResolveEffects": [{}]}})",
        Mark("yes"), Mark("no"));
    Scenario game;
    ResolveEvent(game, question, {0}, YesNoChoiceAction(0, false));
    ResolveEvent(game, question, {0}, YesNoChoiceAction(0, true));
    EXPECT_THAT(game.View().Notices, ElementsAre("no", "yes"));
}

TEST(ChoiceEffects, ChosenHuntersBecomeTheTargets)
{
    // Passed to fmt as an argument below, so its braces stay single, unlike those of the text
    // around it.
    constexpr std::string_view delayThem =
        R"({"$type": "GetAndUseChosenHuntersEventEffect", "ResolveEffects": [{"$type": "DelayHuntersResolveEffect"}]})";
    Scenario game;
    // Both effects sit in one condition so that they run within the same event: the first stores
    // the chosen hunters and the second uses them. Seats 2 and 0 are chosen, so players 0 and 2
    // are delayed.
    ResolveEvent(game,
                 fmt::format(R"({{"$type": "CardResolveEffectCondition",
                     "ConditionParams": {{"$type": "AnyTargetsNotDefeatedConditionParam"}},
                     "TrueEffects": [{{"$type": "ChooseHunterEventEffect", "MaxChoices": 2}}, {}]}})",
                             delayThem),
                 {MorvaneSeat}, SelectEventCardPlayerTargetAction(MorvaneSeat, {2, 0}));
    EXPECT_THAT(Select(game.State().Players, &Player::IsDelayed), ElementsAre(true, false, true, false, false));

    // The choice does not carry over from the event before, so using it here has to fail.
    EXPECT_ANY_THROW(ResolveEvent(game, delayThem, {MorvaneSeat})) << "nobody has chosen";
}

// The hunters are asked in the order of the targets, seat 2 and then seat 0. No amount is given,
// so the limit is the number of weapons held: 2 and 0. Seat 0 still has to answer, with NullCardID
// for nothing, and seat 2 keeps the Trinket.
TEST(HunterCardChoice, AsksEachHunterInTurnEvenOneWithNothingToGive)
{
    WatchfulView view;
    Scenario game({.View = &view});
    const int sabre = game.Hunter(2).Holds("Trinket").Give("Sabre");
    const int stake = game.Hunter(2).Give("Stake");
    ResolveEvent(game, R"({"$type": "DiscardCardsEffect", "TypeOfCardsToUse": "Weapon", "AllHunters": true})", {2, 0},
                 DiscardItemCardAction(2, {sabre, stake}), DiscardItemCardAction(0, {NullCardID}));

    // Stops the test here if it fails, since the next lines index into the list.
    ASSERT_EQ(view.Discards.size(), 2U);
    EXPECT_THAT(CardIdsOf(view.Discards[0].CardChoices), ElementsAre(sabre, stake));
    EXPECT_THAT(Select(view.Discards, &HunterCardChoiceDialogParams::MaxToSelect), ElementsAre(2, 0));
    EXPECT_EQ(game.Hunter(2)->Hand().ItemCards.size(), 1U);
}

// The Trinket is in the hand but is no weapon, so holding a card is not enough to make it a valid
// answer.
TEST(HunterCardChoice, RefusesACardOfTheHandThatWasNotOffered)
{
    Scenario game;
    const int trinket = game.Hunter(0).Holds("Sabre").Give("Trinket");
    EXPECT_THROW(ResolveEvent(game, R"({"$type": "DiscardCardsEffect", "TypeOfCardsToUse": "Weapon"})", {0},
                              DiscardItemCardAction(0, {trinket})),
                 CorruptLogError);
    EXPECT_TRUE(game.Hunter(0).Has("Trinket"));
}

// An empty list and a list with just NullCardID both count as declining. Either one must clear the
// remembered ticket, or a later effect would act on a ticket paid earlier.
TEST(HunterCardChoice, RemembersADiscardedTicketAndForgetsItAfterADecline)
{
    constexpr std::string_view payATicket = R"({"$type": "CardResolveEffectCondition",
        "ConditionParams": {"$type": "AnyTargetsNotDefeatedConditionParam"},
        "TrueEffects": [{"$type": "DiscardCardsEffect", "TypeOfCardsToUse": "Rail", "AmountOfCardsToUse": 1},
                        {"$type": "CacheLastDiscardedRailTicketEffect"}]})";
    Scenario game;
    for (const std::vector<int>& decline : {std::vector<int>{}, {NullCardID}})
    {
        const int ticket = game.Hunter(0).Give("2-1");
        ResolveEvent(game, payATicket, {0}, DiscardRailTicketAction(0, {ticket}));
        EXPECT_EQ(game.State().EventState.LastRailTicketSelected, RailTicketRef(ticket));
        ResolveEvent(game, payATicket, {0}, DiscardRailTicketAction(0, decline));
        EXPECT_FALSE(game.State().EventState.LastRailTicketSelected);
    }
}

// The result depends on who places: a hunter standing in Castle reaches Gorge, but Morvane does
// not once it is consecrated. Naming Road twice lists each neighbour twice, so duplicates are
// kept. The region filter includes the start, as West Sea is listed for itself.
TEST(LocationFilters, ListNodesAsThePlacerCanReachThem)
{
    Scenario game;
    game.PlaceToken(TokenType::Consecrated, "Gorge", 0);
    const auto from = [&](std::string_view start, int placer, std::string_view filters) {
        const auto list = ReadJson<LocationFilterList>(filters, {.Style = Dialect::Content});
        const GameState& state = game.State();
        return Select(GetFilteredNodes(list, state.RequireNode(game.Node(start)), state.PlayerAt(placer), state),
                      &CVKNode::Name);
    };
    constexpr std::string_view twiceByRoad =
        R"([{"$type": "LocationDistanceSpacesAwayFilter", "DistanceAway": 1, "ConnectionTypes": ["Road", "Road"]}])";

    EXPECT_THAT(from("Castle", 0, twiceByRoad), UnorderedElementsAre("Gorge", "Mine", "Gorge", "Mine"));
    EXPECT_THAT(from("Castle", MorvaneSeat, twiceByRoad), ElementsAre("Mine", "Mine"));
    EXPECT_THAT(from("West Sea", 0, R"([{"$type": "NodesInRegionFilter"}, {"$type": "SeaNodeLocationFilter"}])"),
                ElementsAre("West Sea", "Middle Sea", "East Sea"));
}

// Asks for two places in the region, with one fog token on each.
constexpr std::string_view TwoFogsInTheRegion = R"({"$type": "PlaceTokenEffect", "TokenType": "Fog",
    "FreePlacementOfToken": true, "LocationFilters": [{"$type": "NodesInRegionFilter"}], "TokenOnNodeCount": 1,
    "TargetLocationCount": 2})";

// The target is hunter 0, but the card is an encounter, so the questions go to Morvane and his
// answers are the ones accepted.
TEST(PlaceToken, MorvanePlacesAnEncountersTokensAroundItsLocation)
{
    Scenario game;
    const auto fogAt = [&](std::string_view city) {
        return PlaceNodeTokenAction(MorvaneSeat, game.Node(city), TokenType::Fog, 1);
    };
    Resolve(game, TwoFogsInTheRegion, {0}, WolvesAt(game, "Gorge"), fogAt("Mine"), fogAt("Outpost"));
    EXPECT_THAT(TokenPlaces(game), ElementsAre("Mine", "Outpost"));
}

// Five places are wanted but only three can take a storm. The effect has to end after the third
// instead of asking for a place that does not exist.
TEST(PlaceToken, StopsAskingWhenNoPlaceIsLeft)
{
    Scenario game({.Computer = {MorvaneSeat}});
    Resolve(game, R"({"$type": "PlaceTokenEffect", "TokenType": "Storm", "FreePlacementOfToken": true,
        "LocationFilters": [{"$type": "SeaNodeLocationFilter"}], "TargetLocationCount": 5})",
            {0}, WolvesAt(game, "Gorge"));
    EXPECT_EQ(TokenPlaces(game).size(), 3U);
}

TEST(PlaceToken, RefusesAnotherPlaceKindOrNumber)
{
    // Each row spoils one part of a good answer such as fog, Mine, 1: first the place, then the
    // kind, then the number.
    const std::tuple<const char*, TokenType, int> answers[] = {
        {"Market", TokenType::Fog, 1}, {"Mine", TokenType::Consecrated, 1}, {"Mine", TokenType::Fog, 3}};
    for (const auto& [city, type, count] : answers)
    {
        Scenario game;
        EXPECT_THROW(Resolve(game, TwoFogsInTheRegion, {0}, WolvesAt(game, "Gorge"),
                             PlaceNodeTokenAction(MorvaneSeat, game.Node(city), type, count)),
                     CorruptLogError);
        EXPECT_THAT(TokenPlaces(game), IsEmpty());
    }
}

TEST(PlaceToken, RefusesAPlaceThatTheFiltersAllowButTheTokenDoesNot)
{
    // The answer is built by a callback because its node IDs come from the game made inside.
    const auto expectRefused = [](std::string_view token, auto answerIn) {
        Scenario game;
        const std::string anywhere = fmt::format(R"({{"$type": "PlaceTokenEffect", "TokenType": "{}",
            "FreePlacementOfToken": true, "LocationFilters": [{{"$type": "AnyLocationFilter"}}],
            "TargetLocationCount": 1}})",
                                                 token);
        EXPECT_THROW(ResolveEvent(game, anywhere, {0}, answerIn(game)), CorruptLogError) << token;
        EXPECT_THAT(game.State().BlockingManager.PlacedBlockers(0), IsEmpty()) << token;
    };
    // The filter lets every location through, so the token's own rules have to refuse a storm on
    // land and a roadblock on a sea connection.
    expectRefused("Storm",
                  [](Scenario& game) { return PlaceNodeTokenAction(0, game.Node("Mine"), TokenType::Storm, 1); });
    expectRefused("Roadblock", [](Scenario& game) {
        return PlaceConnectionTokenAction(0, game.Node("Port"), game.Node("West Sea"), ConnectionType::Sea,
                                          TokenType::Roadblock);
    });
}

// The token goes where the first target, seat 1, stands, and not to Gorge where the encounter is.
// Three tokens make one blocker, and it is kept under Morvane's seat although nobody chose.
TEST(PlaceToken, WithoutAChoiceOneGoesOnTheFirstTargetInMorvanesName)
{
    Scenario game;
    Resolve(game, R"({"$type": "PlaceTokenEffect", "TokenType": "Fog", "TokenOnNodeCount": 3})", {1, 0},
            WolvesAt(game, "Gorge"));
    EXPECT_THAT(TokenPlaces(game), ElementsAre("Market"));
    EXPECT_EQ(game.State().BlockingManager.PlacedBlockers(MorvaneSeat).size(), 1U);
}

TEST(SharedEffects, SayWhatIsWrongWithTheirCard)
{
    // Each row holds the text after "$type", which may bring further properties along, then the
    // card and the expected message.
    const std::array<const char*, 3> cases[] = {
        {R"("PlaceTokenEffect", "TokenType": "Fog")", "Sabre",
         "cardRef was unexpectedly a ItemCardRef when trying to resolve a PlaceTokenEffect"},
        {R"("PlaceTokenEffect", "TokenType": "Roadblock")", "Omen", "Can't automatically place a roadblock token"},
        {R"("DiscardCardsEffect", "TypeOfCardsToUse": "Encounter")", "Omen",
         "has not been implemented for Encounter cards"},
        {R"("HunterRevealTypeofCardEffect", "TypeOfCardsToUse": "Rail")", "Omen",
         "has not been implemented for Rail cards"},
        {R"("CacheLastDiscardedRailTicketEffect")", "Omen", "must follow the discard of a rail ticket"},
    };
    for (const auto& [effect, card, message] : cases)
    {
        Scenario game;
        EXPECT_THAT([&] { Resolve(game, fmt::format(R"({{"$type": {}}})", effect), {0}, game.Card(card)); },
                    FailsWith(message));
    }
}

TEST(EncounterHand, DrawsThroughTheDiscardsUntilNothingIsLeft)
{
    WatchfulView view;
    Scenario game({.View = &view});
    game.Arrange([](GameState& state) {
        // Leaves one card in the deck and one in the discards. Of the five draws two succeed, the
        // second after the discards come back, and then the notice appears under the encounter's
        // name.
        state.EncounterCards.Deck.Cards.resize(2);
        state.EncounterCards.DiscardToFront(*state.EncounterCards.Deck.Take());
    });
    const auto& hand = game.Morvane()->MorvaneHand().EncounterCards;
    const std::size_t held = hand.size();

    Resolve(game, R"({"$type": "DrawEncounterCardsEffect", "AmountToDraw": 5})", {}, WolvesAt(game, "Mill"));
    EXPECT_EQ(hand.size(), held + 2);
    EXPECT_THAT(view.Notices, ElementsAre("ui_no_more_encounter_cards"));
    EXPECT_EQ(view.Title, "card_name_Wolves");
}

// Version 21 is the last where Morvane is asked to discard after drawing; from 22 on nobody is
// asked, so old logs still replay.
TEST(EncounterHand, OnlyOldSavesDiscardAfterTheDraw)
{
    for (const int version : {21, 22})
    {
        Scenario game({.SaveVersion = version});
        ResolveEvent(game, R"({"$type": "DrawEncounterCardsEffect", "AmountToDraw": 1})", {});
        EXPECT_EQ(game.AskedSeat(), version == 21 ? MorvaneSeat : NoSeat);
    }
}

TEST(EncounterHand, MorvaneDiscardsNoMoreThanTheCardSays)
{
    constexpr std::string_view discardOne = R"({"$type": "MorvaneDiscardEncounterCardEffect"})";
    Scenario game;
    const auto discard = [](std::vector<int> ids) {
        return DiscardEncounterCardsAction(MorvaneSeat, true, std::move(ids));
    };
    const std::vector<int> ids = {game.Morvane().Give("Rats"), game.Morvane().Give("Spy"), game.Morvane().Give("Hoax")};

    // The effect names no amount, which means one card: a single card is accepted and two together
    // are refused.
    ResolveEvent(game, discardOne, {}, discard({ids[0]}));
    EXPECT_THAT(CardIdsOf(game.State().EncounterCards.Discard), ElementsAre(ids[0]));
    EXPECT_THROW(ResolveEvent(game, discardOne, {}, discard({ids[1], ids[2]})), CorruptLogError);
}

TEST(SimpleEffects, DamageCountsForMorvaneOnlyWhenAHunterTakesIt)
{
    Scenario game;
    // Seat 1 is protected, so its damage must not reach the total.
    game.Arrange([](GameState& state) { state.PlayerAt(1).FatalDamagePrevented = true; });
    int dealt = 0;
    // The subscription has to be kept in a variable for as long as the damage is counted.
    const Subscription listening =
        PlayerEvents::PlayerDamageDealt.Subscribe([&](Player&, int damage) { dealt += damage; });

    // The total of 3 is 2 from seat 0 and 1 from seat 2; the damage to Morvane himself is not
    // counted. The second effect lacks AllTargets, so it stops at its first target and spares seat
    // 0.
    ResolveEvent(game, R"({"$type": "DamageTargetsEffect", "Damage": 2, "AllTargets": true})", {0, 1, MorvaneSeat});
    ResolveEvent(game, R"({"$type": "DamageTargetsEffect", "Damage": 1})", {2, 0});
    EXPECT_THAT(Select(game.State().Players, &Player::Health), ElementsAre(8, 9, 7, 7, 12));
    EXPECT_EQ(dealt, 3);
}

TEST(SimpleEffects, AnEncounterShowsItself)
{
    WatchfulView view;
    Scenario game({.View = &view});
    Resolve(game, R"({"$type": "ShowSelfInvokedDialogEffect"})", {0}, WolvesAt(game, "Mill"));
    EXPECT_EQ(view.ShownCard, game.Card("Wolves"));
}

TEST(SimpleEffects, ShuffleBackAndNameOnlyTheListedDiscards)
{
    // Piles is pasted into the JSON list as it stands. Keepsake is a hunter event and Omen one of
    // Morvane's, so the two narrower names each take back one card and "Event" takes both.
    const struct
    {
        std::string_view Piles;
        std::vector<std::string> Named;
        std::vector<std::string> EventsLeft;
    } cases[] = {
        {"", {}, {"Keepsake", "Omen"}},
        {R"("HunterEvent")", {"HunterEvent"}, {"Omen"}},
        {R"("MorvaneEvent")", {"MorvaneEvent"}, {"Keepsake"}},
        {R"("Item", "Event", "Encounter")", {"Encounter", "Event", "Item"}, {}},
    };
    for (const auto& [piles, named, eventsLeft] : cases)
    {
        WatchfulView view;
        Scenario game({.View = &view});
        game.Arrange(
            [discards = std::vector{EventCardRef(game.Card("Keepsake").ID), EventCardRef(game.Card("Omen").ID)}](
                GameState& state) { state.EventCards.DiscardAddRange(discards); });
        ResolveEvent(game, fmt::format(R"({{"$type": "ShuffleDiscardIntoDeckEffect", "Cards": [{}]}})", piles), {});

        // The names follow the list on the card and not the contents of the piles, as the test
        // discards nothing but events. Their order is fixed too: Item, Event, Encounter is shown
        // as Encounter, Event, Item.
        EXPECT_EQ(view.Keys, Select(named, [](const std::string& pile) { return "discard_shuffle_type_" + pile; }));
        EXPECT_EQ(Select(game.State().EventCards.Discard.Cards,
                         [&](EventCardRef card) { return card.Data(game.State()).Name; }),
                  eventsLeft);
    }
}
}
}
