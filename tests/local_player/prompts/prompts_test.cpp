/*
 * Puts the game's questions to people who share one screen and checks what each of them sees, who
 * holds the device and which action reaches the log. A test arranges hands, tokens and places,
 * calls Begin, and then raises a question: Ask sends one prompt straight to the controller, Run
 * starts a whole rule, and Take logs an action that leads to questions. The person asked gets the
 * device through HandOver before answering, and Last reads the action that came out. Tests that
 * need a computer, a remote player or an old save build their own table.
 */
#include "actions/cards/card_draws.h"
#include "actions/cards/hand_limits.h"
#include "controller/flow/card_windows.h"
#include "controller/flow/revealed_cards.h"
#include "controller/flow/token_removal.h"
#include "controller/ui_delegate.h"
#include "game_screen/map/picking/map_selectables.h"
#include "local_player/prompts/card_notices.h"
#include "local_player/prompts/prompt_table.h"
#include "state/sequences.h"
#include "support/fake_room.h"

namespace Crovask::Tests
{
namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Both bases have a member called Run, and the using declaration below picks the table's; without
// it the name would be ambiguous in every test.
class Prompts : public testing::Test, protected PromptTable
{
protected:
    using PromptTable::PromptTable;
    using PromptTable::Run;

    /// Puts one question to the view, as a rule does, and runs the answer.
    template <class Answer>
    void Ask(int seat, std::function<Task<>(IUIDelegate&)> prompt)
    {
        // Captures by copy, so the seat and the prompt do not depend on the caller's variables.
        Run([=](GameState&, GameController& controller) { return Decide<Answer>(controller, seat, prompt); });
    }

    CardRefs ItemsOf(int seat) const { return ToCardRefs(Game.State().PlayerAt(seat).Hand().ItemCards); }

private:
    // A static coroutine that takes the prompt by value: its frame keeps its own copy across the
    // suspension, so nothing hangs on the captures of the lambda in Ask. The controller is a
    // reference and must outlive the question.
    template <class Answer>
    static Task<> Decide(GameController& controller, int seat, std::function<Task<>(IUIDelegate&)> prompt)
    {
        co_await controller.Decide<Answer>(seat, {.human = prompt});
    }
};

// Starts in Morvane's phase with two optional rules on. He is the one to act, so his questions
// come without a HandOver.
class PromptsInHisTurn : public Prompts
{
protected:
    PromptsInHisTurn() : Prompts(WithLairsAndRumours()) {}

    // Static because it runs while the base class is still waiting for its argument, when there is
    // no object yet to call a member on.
    static ScenarioOptions WithLairsAndRumours()
    {
        ScenarioOptions options{.Phase = TimePhase::Morvane};
        options.Rules.Lairs = true;
        options.Rules.RumourTokens = true;
        return options;
    }

    void MoveOn()
    {
        // The hand must not be empty, as front has no answer for that. Dijon becomes space 0 of
        // the trail and the others shift by one: Metz 1, Stuttgart 2, Kassel 3. London, the sixth,
        // drops off the end, which raises the questions that the tests below answer.
        const CardRef left = Game.Morvane()->MorvaneHand().EncounterCards.front();
        Take(MorvaneMoveByRoad(MorvaneSeat, Game.Node("Metz"), Game.Node("Dijon"), left, true));
    }

    void WaitFor(const AnimatedDialog& dialog)
    {
        // The dialog may open some time after the action that causes it, so a click made straight
        // away could find nothing to press.
        Screen.RunUntil([&] { return dialog.IsOpen(); });
        Wait();
    }
};

// Hands.

TEST_F(Prompts, AHandOverItsLimitBorrowsTheDeviceAndGivesUpExactlyTheExcess)
{
    // Five items against a limit of three: two have to go.
    Game.Hunter(1).Holds("Knife").Holds("Rifle").Holds("Stake").Holds("Garlic").Holds("Dogs");
    Begin();
    Run([](GameState& state, GameController& controller) {
        return EnforceItemHandLimit(state.HunterAt(1), state, controller);
    });

    HandOver(1);
    // Adds the card in focus, the Knife, and tries to confirm with one card where two are due. The
    // dialog has to stay open, and the Garlic added next completes the number.
    Click("addButton").Click("submitButton");
    Look("hand_limit");
    ASSERT_TRUE(Dialogs().MultiselectChoice().IsOpen()) << "one card is not enough";
    PickSeveral({"Garlic"});
    HandOver(0);
    PlayAlong();

    EXPECT_THAT(ItemsOf(1), SizeIs(3));
    EXPECT_FALSE(Game.Hunter(1).Has("Knife") || Game.Hunter(1).Has("Garlic"));
}

TEST_F(Prompts, TheEventLimitSparesCardsThatAreBeingPlayed)
{
    const EventCardRef resolving(Game.Hunter(0).Give("Forewarned"));
    const EventCardRef leaving(Game.Hunter(0).Give("Good Luck"));
    Game.Hunter(0).Holds("Great Strength").Holds("Heroic Leap");
    Begin();
    // One card is marked as resolving and the other as about to leave. Both are still in the hand,
    // yet neither may be offered as a discard.
    Game.State().AddResolvingCard(resolving);
    leaving.GetCard(Game.State()).PendingRemoval = true;
    Run([](GameState& state, GameController& controller) {
        return EnforceEventHandLimit(state.HunterAt(0), state, controller);
    });

    EXPECT_THAT(Offered(), ElementsAre("Great Strength", "Heroic Leap"));
    // Escape must not get him out of the discard; the Pick after it works only if the carousel is
    // still there.
    Screen.Press(Qt::Key_Escape);
    Wait();
    Pick("Heroic Leap");
    EXPECT_THAT(Last<DiscardEventCardAction>().CardIds, SizeIs(1));
}

TEST_F(Prompts, ATicketIsGivenUpBeforeAThirdIsReserved)
{
    // Give returns the card's ID where Holds returns the hunter, so the chain ends with the card
    // that the test has to recognise later.
    const int local = Game.Hunter(0).Holds("Express").Give("Local Train");
    Begin();
    Take(ReserveRailTicketAction(0));

    Pick("Local Train");
    EXPECT_THAT(Last<DiscardRailTicketAction>().CardIds, ElementsAre(local));
    PlayAlong();
    // Two tickets less the one given up plus the one reserved make two again.
    EXPECT_THAT(Game.Hunter(0)->HunterHand().RailTickets, SizeIs(2));
}

TEST_F(Prompts, ADiscardAsksForNoMoreThanTheHandHoldsAndSaysWhenItIsEmpty)
{
    Game.Hunter(0).Holds("Knife").Holds("Rifle");
    Begin();
    // ItemsOf is called when the prompt runs, not here, so the same lambda asks about two cards
    // the first time and about none the second.
    const auto discardThree = [&](IUIDelegate& view) {
        return view.HunterChooseDiscard({0, ItemsOf(0), CardChoiceType::Item, 3, false, true});
    };

    Ask<DiscardItemCardAction>(0, discardThree);
    // Three are asked for but two are held, and confirming with two goes through.
    PickSeveral({"Rifle", "Knife"});
    PlayAlong();
    EXPECT_THAT(ItemsOf(0), IsEmpty());

    Ask<DiscardItemCardAction>(0, discardThree);
    Look("nothing_to_discard");
    Acknowledge("no such card");
    // An empty hand is answered with one null ID, not with an empty list.
    EXPECT_THAT(Last<DiscardItemCardAction>().CardIds, ElementsAre(NullCardID));
}

TEST_F(Prompts, ARevealOfEitherKindIsSentAsTheKindTaken)
{
    // One item and one event in a single list. With the Dynamic type the card that is taken
    // decides which action is sent.
    const CardRefs cards{ItemCardRef(Game.Hunter(1).Give("Crucifix")), EventCardRef(Game.Hunter(1).Give("Forewarned"))};
    Begin();
    const auto reveal = [&](IUIDelegate& view) {
        return view.HunterChooseReveal({1, cards, CardChoiceType::Dynamic, 1, true, true});
    };

    Ask<RevealCardsAction>(1, reveal);
    HandOver(1);
    EXPECT_EQ(Viewed(), 1);
    Look("reveal");
    Pick("Forewarned");
    HandOver(0);
    EXPECT_THAT(Last<RevealEventCardsAction>().CardIds, ElementsAre(cards[1].ID));
    // The revealed card is then shown to Morvane, which takes a handover of its own, and the
    // Crucifix that was not chosen must not appear there.
    HandOver(MorvaneSeat);
    EXPECT_THAT(Offered(), ElementsAre("Forewarned"));
    Look("revealed");
    PlayAlong();
    HandOver(0);

    Ask<RevealCardsAction>(1, reveal);
    HandOver(1);
    Click("closeButton");
    // With no card taken there is no kind to go by; the refusal comes as the item action, marked
    // as a cancel.
    EXPECT_TRUE(Last<RevealItemCardsAction>().IsCancel());
}

TEST_F(Prompts, AWeakenedHunterIsAskedOnlyWhereHeHasAChoice)
{
    // Two items but a single event: he has a choice among the items, while the event can be filled
    // in for him.
    const int event = Game.Hunter(0).Bitten().Holds("Knife").Give("Forewarned");
    const int rifle = Game.Hunter(0).Give("Rifle");
    Begin();
    const auto update = [](GameState& state, GameController& controller) {
        return UpdateHunterRevealedCards(state.HunterAt(0), state, controller);
    };

    Run(update);
    Pick("Rifle");
    // One question yields an action that carries both kinds, including the event he was never
    // asked about.
    EXPECT_THAT(Last<SetHunterRevealedCardsAction>().RevealedEventCards, ElementsAre(event));
    Run(update);
    EXPECT_TRUE(IsIdle()) << "he shows one of each already";

    // Puts the question directly, past the rule that has just found nothing to ask. Closing it
    // keeps the Rifle that he shows already.
    Ask<SetHunterRevealedCardsAction>(0,
                                      [](IUIDelegate& view) { return view.HunterChooseRevealedCards(0, true, true); });
    Click("closeButton");
    EXPECT_THAT(Last<SetHunterRevealedCardsAction>().RevealedItemCards, ElementsAre(rifle));
}

TEST_F(Prompts, AnotherPersonsHandShowsOnlyItsRevealedCardsWhoeverIsOnScreen)
{
    const ItemCardRef stake(Game.Hunter(1).Holds("Knife").Give("Stake"));
    Game.Hunter(2).Holds("Forewarned").Holds("Express").Holds("Rifle");
    Begin();
    // Looks at a seat's hand from the screen of whoever holds the device, which is seat 0's person
    // throughout this test.
    const auto look = [&](int seat) {
        Context().Run([&] { return ViewHand(Context(), seat, nullptr); });
        Wait();
    };

    look(1);
    Acknowledge("no card in this hand");
    stake.GetCard(Game.State()).Reveal();
    look(1);
    EXPECT_THAT(Offered(), ElementsAre("Stake"));
    Click("closeButton");
    // Seat 2 belongs to the same person as seat 0, so its whole hand is shown with nothing
    // revealed. The order is item, ticket, event, not the order in which the cards were given.
    look(2);
    EXPECT_THAT(Offered(), ElementsAre("Rifle", "Express", "Forewarned"));
    Look("hand");
}

TEST_F(Prompts, ALookAtAHandFollowsItsChangesAndClosesOnceNothingIsShown)
{
    const ItemCardRef pistol(Game.Hunter(1).Holds("Knife").Give("Pistol"));
    const ItemCardRef stake(Game.Hunter(1).Give("Stake"));
    Begin();
    pistol.GetCard(Game.State()).Reveal();
    stake.GetCard(Game.State()).Reveal();
    // The hand changes through moves made elsewhere, which leave the screen's views alone.
    const auto passOn = [&](ItemCardRef card) {
        // Edits both hands directly and then announces each change. The calls come after both
        // edits, so no listener finds the card in neither hand or in both.
        Run([card](GameState& state, GameController& controller) -> Task<> {
            RemoveFirst(state.HunterAt(1).Hand().ItemCards, card);
            state.HunterAt(2).Hand().ItemCards.push_back(card);
            co_await controller.UIDelegate().PostHandChange(state.HunterAt(1));
            co_await controller.UIDelegate().PostHandChange(state.HunterAt(2));
        });
    };

    Context().Run([&] { return ViewHand(Context(), 1, nullptr); });
    Wait();
    EXPECT_THAT(Offered(), UnorderedElementsAre("Pistol", "Stake"));
    // The Stake is still revealed, so the carousel stays open with one card less. When that goes
    // too, the unrevealed Knife must not keep it open.
    passOn(pistol);
    EXPECT_TRUE(Dialogs().Carousel().IsOpen());
    EXPECT_THAT(Offered(), ElementsAre("Stake"));
    passOn(stake);
    EXPECT_FALSE(Dialogs().Carousel().IsOpen()) << "the hidden knife is all that is left";
    EXPECT_TRUE(IsIdle());
}

// Playing cards.

TEST_F(Prompts, AWindowOffersOneCopyOfACardThatCannotBeInPlayTwice)
{
    Game.Hunter(0)
        .Holds("Long Night")
        .Holds("Long Night")
        .Holds("Evil Presence")
        .Holds("Evil Presence")
        .Holds("Forewarned");
    Begin();
    Run([](GameState& state, GameController& controller) {
        return CheckPlayableCards(EventPlayTriggers::Day, state, controller);
    });

    // Of the two copies of Long Night one is offered, of Evil Presence both. Forewarned is left
    // out of this window.
    EXPECT_THAT(Offered(), ElementsAre("Long Night", "Evil Presence", "Evil Presence"));
    Look("window");
    Click("submitButton");
    // Submitting with nothing chosen declines, which is logged as a single null ID.
    EXPECT_THAT(Last<InvokeEventCardsAction>().EventCardIDs, ElementsAre(NullCardID));
    EXPECT_TRUE(IsIdle());
}

TEST_F(Prompts, AWindowForOneCardTakesOneAndAnEmptyWindowDeclinesUnseen)
{
    const int presence = Game.Hunter(0).Holds("Long Night").Give("Evil Presence");
    Begin();
    const auto openFor = [&](int seat) {
        // Takes the human part of the real question and calls it with the view, so the screen is
        // tested against the question that the rules build.
        Ask<InvokeEventCardAction>(seat, [this, seat](IUIDelegate& view) {
            return OptionalCardQuestion(seat, EventPlayTriggers::Day, false, Game.State(), Game.Controller())
                .human(view);
        });
    };

    openFor(1);
    EXPECT_TRUE(Last<InvokeEventCardAction>().IsCancel());
    // Seat 1 has no card to play and belongs to someone else. Passing the device round for that
    // would be pointless, so it has to stay where it is.
    EXPECT_EQ(Holder(), 0);

    openFor(0);
    Pick("Evil Presence");
    EXPECT_EQ(Last<InvokeEventCardAction>().EventCardID, presence);
}

TEST_F(Prompts, ScoutsThatArePlayedAtOnceNeverSearchACityTwice)
{
    const EventCardRef scouts(Game.Hunter(0).Give("Hired Scouts"));
    Begin();
    Run([=](GameState& state, GameController& controller) {
        return OfferImmediatePlay(state.HunterAt(0), scouts, state, controller);
    });
    Look("play_at_once");
    Click(Context().Text("card_choice_immediately"));
    Acknowledge(" Plays");

    // Finds the name of the region around a city, because the region has to be pressed before the
    // cities in it can be.
    const auto regionOf = [&](const char* city) {
        return Game.State()
            .Pathfinding.GetRegionContainingNode(Game.State().RequireNode(Game.Node(city)).MetaData)
            ->Name;
    };
    Look("region");
    // Chooses Kassel, then opens its region again to see that the city is no longer among the
    // places on offer.
    Click(regionOf("Kassel")).Click("Kassel").Click(regionOf("Kassel"));
    EXPECT_THAT(OfferedPlaces(), Not(Contains("Kassel")));
    // Escape goes back from the opened region to the choice of regions; the two cities already
    // picked or still to come are not affected, as the logged list shows.
    Screen.Press(Qt::Key_Escape);
    Wait().Click(regionOf("Turin")).Click("Turin");
    // A city stands for its region until that is chosen.
    Click("Rome").Click("Rome");

    EXPECT_THAT(Last<SelectEventCardCityTargetAction>().NodeIDs,
                ElementsAre(Game.Node("Kassel"), Game.Node("Turin"), Game.Node("Rome")));
    Screen.RunUntil([&] { return Dialogs().Ok().IsOpen(); });
    Wait();
    Look("scouts");
    // Kassel is on the trail that the table sets up and Turin is not, so the report has one answer
    // of each sort.
    Acknowledge("Kassel: it is on his trail!\nTurin: no sign of him.");
}

// Tokens.

TEST_F(PromptsInHisTurn, ARoadblockGoesOnAFreeRouteAndOnlyBlockedRoutesCanBeCleared)
{
    Begin();
    const auto place = [](IUIDelegate& view) {
        return view.ChoosePlaceToken(MorvaneSeat, TokenType::Roadblock, {}, 1);
    };
    // A route has no direction, so the city may be either end. The result refers to the map's own
    // item, which lets later checks compare routes by address.
    const auto routeFrom = [&](std::string_view city) -> MapConnectionSelectable& {
        return *First(OfferedRoutes(), [&](auto* route) {
            return route->Connection().LocationA->Name == city || route->Connection().LocationB->Name == city;
        });
    };

    Ask<PlaceConnectionTokenAction>(MorvaneSeat, place);
    Look("roadblock");
    MapConnectionSelectable& first = routeFrom("Paris");
    Click(first);
    Ask<PlaceConnectionTokenAction>(MorvaneSeat, place);
    EXPECT_THAT(OfferedRoutes(), Not(Contains(&first)));
    // The first route is blocked by now and no longer offered, so the same search has to find
    // another one.
    MapConnectionSelectable& second = routeFrom("Paris");
    Click(second);

    const auto remove = [](GameState& state, GameController& controller) {
        const auto& tokens = state.BlockingManager.ConnectionBlockers();
        // Hands over a copy of the token list, so the question does not depend on the live list
        // that the removal changes.
        return AskToRemoveToken(MorvaneSeat, {tokens.begin(), tokens.end()}, controller);
    };
    Run(remove);
    EXPECT_THAT(OfferedRoutes(), UnorderedElementsAre(&first, &second));
    Look("remove_roadblock");
    Click(second);
    // Refers to the live list: it has one entry here, and the same name is expected to be empty
    // after the last removal.
    const auto& left = Game.State().BlockingManager.ConnectionBlockers();
    ASSERT_THAT(left, SizeIs(1));
    EXPECT_EQ(left[0]->BlockedConnection().Data, &first.Connection());

    // With a single token left there is nothing to choose; it is removed and a notice says so.
    Run(remove);
    Acknowledge("The last Roadblock");
    EXPECT_THAT(left, IsEmpty());
}

TEST_F(Prompts, OnlyFogGoesWhereItsLikeLiesAndThePickCannotBeCalledOff)
{
    // Paris gets one token of each kind, so the two questions below can differ in whether they
    // still offer it.
    Game.PlaceToken(TokenType::Fog, "Paris").PlaceToken(TokenType::Consecrated, "Paris", 0);
    Begin();
    const NodeList nodes = Select(Names{"Paris", "Dijon", "North Sea"},
                                  [&](const auto& name) { return &Game.State().RequireNode(Game.Node(name)); });

    Ask<PlaceNodeTokenAction>(
        0, [&](IUIDelegate& view) { return view.ChoosePlaceToken(0, TokenType::Consecrated, nodes, 1); });
    // Backspace must leave the question standing, or Dijon could not be picked below.
    Screen.Press(Qt::Key_Backspace);
    Wait();
    // Paris drops out because it has such a token already, and the North Sea is not offered
    // either.
    EXPECT_THAT(OfferedPlaces(), ElementsAre("Dijon"));
    Click("Dijon");

    Ask<PlaceNodeTokenAction>(0, [&](IUIDelegate& view) { return view.ChoosePlaceToken(0, TokenType::Fog, nodes, 2); });
    // Fog may join the fog in Paris, so that city is back in the list. The count of 2 from the
    // question must reach the action unchanged.
    EXPECT_THAT(OfferedPlaces(), UnorderedElementsAre("Paris", "Dijon"));
    Look("fog");
    Click("Paris");
    EXPECT_EQ(Last<PlaceNodeTokenAction>().TokenCount, 2);
}

// Morvane.

TEST_F(Prompts, AnAmbushStrikesTheHunterWhoWasMovedNotTheOneOnScreen)
{
    // Seat 0 waits in Kassel, where the encounters lie, and seat 2 is the one brought there. One
    // person plays both, with seat 0 on screen.
    Game.Hunter(0).StartsAt("Kassel");
    Game.Hunter(2).StartsAt("Bremen");
    const int rats = Game.PlaceEncounter("Kassel", "Rats");
    Game.PlaceEncounter("Kassel", "Wolves");
    Begin();
    Run([this](GameState&, GameController& controller) {
        return controller.Perform(
            MorvaneMoveHunterAction(std::make_shared<MoveByRoad>(2, Game.Node("Bremen"), Game.Node("Kassel"), false)));
    });
    Screen.RunUntil([&] { return Dialogs().Ok().IsOpen(); });

    HandOver(MorvaneSeat);
    Look("ambush");
    PickSeveral({"Rats"});
    HandOver(0);

    const auto& ambush = Last<InvokeEncounterCardsAction>();
    EXPECT_THAT(ambush.EncounterCardIDs, ElementsAre(rats));
    // The hunter who was moved comes first, followed by the one who was there already.
    EXPECT_THAT(ambush.TargetedHunters, ElementsAre(2, 0));
}

TEST_F(Prompts, MorvaneTakesTheDeviceEvenWhenNothingCanAmbush)
{
    Game.Hunter(0).StartsAt("Bremen");
    // Neither of these two can ambush, so Morvane has nothing to decide. He still gets the device,
    // since skipping him would tell the hunter what does not lie in Kassel.
    Game.PlaceEncounter("Kassel", "Hoax");
    Game.PlaceEncounter("Kassel", "Desecrated Soil");
    Begin();
    Take(MoveByRoad(0, Game.Node("Bremen"), Game.Node("Kassel"), true));
    Screen.RunUntil([&] { return Dialogs().Ok().IsOpen(); });

    HandOver(MorvaneSeat);
    Look("no_ambush");
    Acknowledge("Hoax");
    HandOver(0);
    EXPECT_TRUE(Last<InvokeEncounterCardsAction>().IsCancel());
    // The notice names a hidden encounter, so it must be gone once the hunter has the device back.
    EXPECT_FALSE(Screen.Shows("Hoax"));
}

TEST_F(Prompts, ASearcherMeetsWhatHeFindsInTheOrderHePicks)
{
    Game.Hunter(0).StartsAt("Kassel");
    const int hoax = Game.PlaceEncounter("Kassel", "Hoax");
    const int rats = Game.PlaceEncounter("Kassel", "Rats");
    Begin();
    Take(SearchAction(0, Game.Node("Kassel")));

    // Picked in the reverse of the order in which they were placed, so the check fails if the
    // answer falls back on the placing order.
    PickSeveral({"Rats", "Hoax"});
    EXPECT_THAT(Last<SearchOrderedEncountersAction>().OrderedEncounterIds, ElementsAre(rats, hoax));
}

TEST_F(Prompts, BatsCarryAHunterOneRoadWhereMorvaneSays)
{
    Begin();
    // The flag is set before the trigger is logged, so that the trigger finds a hunter whom the
    // bats hold.
    Game.Hunter(0)->SetImpairedByBats(true);
    Take(BatsMovementTrigger(0));

    HandOver(MorvaneSeat);
    Look("bats");
    EXPECT_THAT(OfferedPlaces(), Contains("Dijon"));
    // Confirmations are left on in this test, so the choice of a place needs a yes before it
    // counts.
    Click("Dijon").Wait().Click("yesButton");
    HandOver(0);
    PlayAlong();
    EXPECT_EQ(Game.Hunter(0).Location(), "Dijon");
    EXPECT_FALSE(Last<MorvaneMoveHunterAction>().Movement->RecordAction);
}

TEST_F(Prompts, MorvaneIsHandedTheDeviceToChooseAHospitalOrToFleeInTheFog)
{
    Begin();
    const NodeList hospitals =
        Select(Names{"Lyon", "London"}, [&](const auto& name) { return &Game.State().RequireNode(Game.Node(name)); });
    Ask<SelectHunterHospitalAction>(
        MorvaneSeat, [&](IUIDelegate& view) { return view.MorvaneChooseHunterHospital(hospitals, *Game.Hunter(2)); });
    HandOver(MorvaneSeat);
    EXPECT_THAT(OfferedPlaces(), UnorderedElementsAre("Lyon", "London"));
    EXPECT_TRUE(Screen.Shows("Ostrevan is carried"));
    Look("hospital");
    Click("London");
    EXPECT_EQ(Last<SelectHunterHospitalAction>().HospitalLocationID, Game.Node("London"));

    HandOver(0);
    // A pointer to a member function serves as the prompt here, because the method needs nothing
    // but the view it is called on.
    Ask<CancelCombatAction>(MorvaneSeat, &IUIDelegate::MorvaneChooseFogSkipCombat);
    HandOver(MorvaneSeat);
    Click("yesButton");
    EXPECT_TRUE(Last<CancelCombatAction>().Choice);
}

TEST_F(Prompts, TheTrailStaysFaceDownForAHunterWhoChoosesOnIt)
{
    Begin();
    Ask<SelectEventCardLocationTargetAction>(0, [&](IUIDelegate& view) {
        // Spaces 1 and 3 are Stuttgart and Bremen; they are the ones the card may act on.
        const auto& trail = Game.State().LocationTrail;
        return view.ChooseEventCardTrailTargets(0, 3, 3, {trail[1], trail[3]});
    });

    const auto rows = Engine::FindAllBelow<HideoutDialogUI>(&Dialogs().TrailChoice());
    EXPECT_TRUE(rows.at(1)->respectRevealedState());
    // Pressed in the order 3, 1, but the action lists 1, 3: the answer follows the trail, not the
    // presses.
    Click("select3").Click("select1");
    Look("trail");
    Click("confirmButton");
    EXPECT_THAT(Last<SelectEventCardLocationTargetAction>().TrailIDs, ElementsAre(1, 3));
}

TEST_F(Prompts, ACardWithNoSpaceOfTheTrailToActOnSaysSoAndTakesNone)
{
    Begin();
    Ask<SelectEventCardLocationTargetAction>(
        0, [&](IUIDelegate& view) { return view.ChooseEventCardTrailTargets(0, 1, 1, {}); });
    Look("trail_none");
    Acknowledge("No space of Morvane's trail is one that the card can act on. It is spent without effect.");
    // Unlike a discard from an empty hand, this answer is an empty list without a null ID.
    EXPECT_THAT(Last<SelectEventCardLocationTargetAction>().TrailIDs, IsEmpty());
}

TEST_F(PromptsInHisTurn, AFourthLairCostsAnOldOneAndARumourNeedsAnEncounter)
{
    Game.Lair("Cork").Lair("Dublin").Lair("Chester");
    // Metz is left without an encounter on purpose, for the rumour question at the end.
    for (const char* place : {"Cork", "Dublin", "Chester", "London", "Stuttgart", "Kassel"})
        Game.PlaceEncounter(place, "Wolves");
    Game.Morvane().Holds("Spy");
    Begin();
    MoveOn();

    WaitFor(Dialogs().YesNo());
    EXPECT_TRUE(Screen.Shows("You have 3 lairs"));
    Look("lair_question");
    // Row 1 is Dublin, counted from 0, so Cork and Chester remain and London joins them.
    Click("yesButton").Click("select1");
    Look("clear_lairs");
    Click("confirmButton");
    WaitFor(Dialogs().Carousel());
    EXPECT_TRUE(Screen.Shows("Encounter for London"));
    Look("guard_lair");
    // The new lair asks for an encounter from Morvane's hand, which is why the Spy was dealt to
    // him.
    Pick("Spy");
    Acknowledge("has made a lair");
    EXPECT_THAT(Select(Game.State().Lairs, [](const auto& lair) { return lair->LocationData()->Name; }),
                ElementsAre("Cork", "Chester", "London"));

    WaitFor(Dialogs().TrailChoice());
    Look("rumour");
    // A click throws when its target cannot be pressed, which proves that the row is closed. After
    // the move Metz is space 1 and Kassel space 3; Stuttgart, space 2, has an encounter and is
    // near enough.
    EXPECT_ANY_THROW(Screen.Click("select1")) << "Metz has no encounter";
    EXPECT_ANY_THROW(Screen.Click("select3")) << "Kassel is too far down the trail";
    Click("select2").Click("confirmButton");
    EXPECT_TRUE(Game.State().LocationTrail[2]->HasRumourToken);
}

TEST_F(PromptsInHisTurn, EncountersMatureInTheOrderPicked)
{
    const int first = Game.PlaceEncounter("London", "New Vampire");
    const int second = Game.PlaceEncounter("London", "Spy");
    Begin();
    MoveOn();

    WaitFor(Dialogs().YesNo());
    // He has no lairs here, so the question about London must not speak of three. Declining the
    // lair lets the encounters mature instead.
    EXPECT_FALSE(Screen.Shows("You have 3 lairs"));
    Click("noButton");
    PickSeveral({"Spy", "New Vampire"});
    // The Spy was placed second and picked first, so the log has to begin with it.
    EXPECT_THAT(Last<MatureOrderedEncountersAction>().OrderedEncounterIds, ElementsAre(second, first));

    Acknowledge("An Encounter Matures");
    Look("strike");
    Pick("Ostrevan");
    EXPECT_THAT(Last<ResolveEffectAgainstSpecificHuntersAction>().TargetedPlayerIDs, ElementsAre(2));
    PlayAlong();
    // A negative index names no space of the trail: the rumour question passed without a token
    // being placed.
    EXPECT_EQ(Last<PlaceRumourTokenAction>().TrailIdx, -1);
}

TEST_F(PromptsInHisTurn, MorvaneAbandonsLairsOnlyBetweenHisActions)
{
    Game.Lair("Cork");
    WithoutConfirmations();
    Begin();
    const auto pressLairs = [this] {
        // Calls the trail's own method for the lair dialog, so it can be opened while another
        // question is waiting.
        View().hud()->trail()->ShowLairDialog();
        Wait();
    };
    pressLairs();
    EXPECT_TRUE(Screen.Shows("Choose the Lairs to Abandon"));
    Click("closeButton");

    Ask<MorvaneMoveAction>(MorvaneSeat, [](IUIDelegate& view) {
        return view.CardMorvaneMovement(1, ConnectionType::Road, false, EncounterCardRef(), false, false);
    });
    // Read before the dialog covers the map. Pressing one of these places afterwards shows that
    // the move question survived the look at the lairs.
    const Names inReach = OfferedPlaces();
    ASSERT_FALSE(inReach.empty());
    pressLairs();
    EXPECT_TRUE(Dialogs().Lairs().IsOpen());
    // While a move is being chosen the dialog still opens, but without the offer to abandon
    // anything.
    EXPECT_FALSE(Screen.Shows("Choose the Lairs to Abandon"));
    Click("closeButton");
    Click(QString::fromStdString(inReach.front()));
    EXPECT_THAT(Game.Logged<ClearLairsAction>(), IsEmpty());
    // Exactly one move: closing the dialog neither answered the pending question nor raised it
    // again.
    EXPECT_EQ(Game.Logged<MorvaneMoveAction>().size(), 1U);
}

TEST_F(Prompts, AHunterWhoHoldsTheDeviceNeverSeesTheLairQuestion)
{
    Game.PlaceEncounter("London", "Hoax");
    Begin();
    Ask<ConvertHideoutToLairAction>(MorvaneSeat, [&](IUIDelegate& view) {
        return view.MorvaneChooseConvertToLair(Game.State().LocationTrail.back());
    });

    // HandOver fails if a yes or no question is open already, which is the point of this test: the
    // hunter would learn what Morvane may do with London.
    HandOver(MorvaneSeat);
    Click("noButton");
    HandOver(0);
}

// Trade.

TEST_F(Prompts, ARefusedTradeComesBackToTheTrader)
{
    // Both join seat 0 in Paris, so there are two possible partners and the trader has to choose.
    Game.Hunter(1).StartsAt("Paris");
    Game.Hunter(2).StartsAt("Paris");
    Begin();
    Screen.Press(Qt::Key_8);
    Wait().Click("yesButton");
    EXPECT_THAT(Offered(), ElementsAre("Pelloway", "Ostrevan"));
    Look("trade_partner");
    Pick("Pelloway");

    HandOver(1);
    Look("trade_request");
    Click("noButton");
    HandOver(0);
    Acknowledge("Pelloway does not wish to trade");
    // A refusal ends the trade as well, and it must be marked as concluded once, or the game would
    // not be idle again.
    EXPECT_THAT(Game.Logged<TradeConcludedMarker>(), SizeIs(1));
    EXPECT_TRUE(IsIdle());
}

TEST_F(Prompts, TwoPeopleTradeAnItemAcrossTheTable)
{
    Game.Hunter(0).Holds("Stake");
    // The only hunter in Paris besides the trader, so no partner has to be chosen, and with
    // confirmations off the request goes straight to seat 1.
    Game.Hunter(1).StartsAt("Paris");
    WithoutConfirmations();
    Begin();
    Screen.Press(Qt::Key_8);
    Wait();
    HandOver(1);
    Click("yesButton");
    HandOver(0);

    const auto cards = Engine::FindAllBelow<DraggableCard>(&Dialogs().DragTrade());
    // The Stake is his only card, so the first visible one is the right one. Dropping it in the
    // other area offers it to the partner.
    Screen.Drag(First(cards, [](auto* card) { return card->isVisible(); }), "otherArea");
    Wait().Click("proposeOrAcceptButton");
    Look("trade_handed_over");
    HandOver(1);
    // The same button that proposed for seat 0 accepts for seat 1, as the deal is unchanged.
    Click("proposeOrAcceptButton");
    PlayAlong();

    EXPECT_TRUE(Game.Hunter(1).Has("Stake"));
    EXPECT_FALSE(Dialogs().DragTrade().IsOpen());
}

TEST(TradePrompts, TheDialogClosesWhenTheComputerHasTheLastWord)
{
    // A computer plays seat 1, so no handover comes, and no press by a person follows its
    // acceptance. The dialog has to close by itself.
    PromptTable table({.Computer = {1}});
    table.Game.Hunter(0).Holds("Stake");
    table.Game.Hunter(1).StartsAt("Paris");
    table.WithoutConfirmations();
    table.Begin();
    table.Screen.Press(Qt::Key_8);
    table.Wait();

    const auto cards = Engine::FindAllBelow<DraggableCard>(&table.Dialogs().DragTrade());
    table.Screen.Drag(First(cards, [](auto* card) { return card->isVisible(); }), "otherArea");
    table.Wait().Click("proposeOrAcceptButton").Wait();

    EXPECT_TRUE(table.Game.Hunter(1).Has("Stake"));
    EXPECT_FALSE(table.Dialogs().DragTrade().IsOpen());
}

/// Whatever the player was looking at when the trade began is out of the way of what the trade asks him later, though
/// the trade stood in front of it: his own hand, whose carousel the hand limit then needs, or the partner's hand, which
/// he may not see and is told so in the notice that the end of the trade needs.
TEST(TradePrompts, ALookFromBeforeTheTradeHoldsUpNothingThatTheTradeAsksLater)
{
    for (const bool atOwnHand : {true, false})
    {
        SCOPED_TRACE(atOwnHand ? "his own hand" : "the partner's hand");
        PromptTable table({.Remote = {1}});
        // Three items are the most he may keep, so the Garlic gained in the trade makes a discard
        // necessary.
        table.Game.Hunter(0).Holds("Knife").Holds("Rifle").Holds("Stake");
        table.Game.Hunter(1).StartsAt("Paris").Holds("Garlic");
        table.WithoutConfirmations();
        table.Begin();
        // Pelloway plays on another machine, whose answers come through the room.
        const auto fromPartner = [&]<class Answer>(Answer answer) {
            // Takes the next free position in the log. It has to be read at each delivery, since
            // the log grows between the answers.
            answer.UID = table.Game.Record().ActionLog.Size();
            table.Game.Room().Deliver(std::make_shared<Answer>(std::move(answer)), FakeRoom::MemberAt(1));
            table.Wait();
        };

        table.Screen.Press(Qt::Key_8);
        table.Wait();
        if (!atOwnHand)
            table.Click("seal1");
        table.Click("handCard0");
        // His own card opens a carousel. The partner's hidden hand gives a notice instead, so
        // either one may be what stands open when the trade begins.
        ASSERT_TRUE(table.Dialogs().Carousel().IsOpen() || table.Dialogs().Ok().IsOpen());
        fromPartner(ConfirmTradeAction(1, 0, true, false));
        ASSERT_TRUE(table.Dialogs().DragTrade().IsOpen());

        const auto cards = Engine::FindAllBelow<DraggableCard>(&table.Dialogs().DragTrade());
        const auto garlic = First(cards, [&](DraggableCard* card) {
            return card->isVisible() && card->CardRef().GetCard(table.Game.State()).BaseData()->Name == "Garlic";
        });
        table.Screen.Drag(garlic, "localArea");
        // The proposal needs a yes even with confirmations off, as he asks for a card and offers
        // none.
        table.Wait().Click("proposeOrAcceptButton").Click("yesButton");
        if (atOwnHand)
        {
            // The acceptance starts as a copy of his own proposal, so the cards in it match. Only
            // the roles are swapped and the flags set: seat 1 now speaks to seat 0 and agrees.
            TradeProposalAction accepts = table.Last<TradeProposalAction>();
            accepts.PlayerIdx = accepts.CurrentProposerIdx = 1;
            accepts.OtherProposerIdx = 0;
            accepts.FirstProposalMade = accepts.TradeAccepted = true;
            ASSERT_TRUE(table.Screen.Shows("to make a proposal"));
            fromPartner(accepts);
            EXPECT_FALSE(table.Screen.Shows("to make a proposal"));
            // Four items in hand, one too many. The carousel must show his hand for the discard,
            // not the look he left open earlier.
            EXPECT_THAT(table.Offered(), UnorderedElementsAre("Knife", "Rifle", "Stake", "Garlic"));
            table.Pick("Knife");
        }
        else
        {
            // A proposal without a deal in it ends the trade, so no card changes hands.
            fromPartner(TradeProposalAction(1, nullptr));
            EXPECT_FALSE(table.Screen.Shows("to make a proposal"));
            table.Acknowledge("The trade ended with no cards exchanged.");
        }
        table.Wait();

        EXPECT_EQ(table.Game.Logged<TradeConcludedMarker>().size(), 1U);
        EXPECT_FALSE(table.Dialogs().DragTrade().IsOpen());
        // The Garlic is his only in the round where the partner accepted.
        EXPECT_EQ(table.Game.Hunter(0).Has("Garlic"), atOwnHand);
        EXPECT_TRUE(table.IsIdle());
    }
}

TEST(TradePrompts, AnOldSaveTradesByProposalAndReview)
{
    // A save of this version takes the older way of trading, with buttons to add a card, propose
    // and accept instead of dragging.
    PromptTable table({.SaveVersion = 25});
    table.Game.Hunter(0).Holds("Stake");
    // Seat 2 is played by the same person as seat 0, so the acceptance can be pressed without a
    // handover.
    table.Game.Hunter(2).StartsAt("Paris");
    table.WithoutConfirmations();
    table.Begin();
    table.Screen.Press(Qt::Key_8);
    table.Wait().Click("add0").Click("tradeButton").Click("acceptButton");
    table.PlayAlong();

    EXPECT_TRUE(table.Game.Hunter(2).Has("Stake"));
}
}
}
