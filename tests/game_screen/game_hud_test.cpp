/*
 * Plays a game state against the in-game display and checks what a player could read from it. The
 * Hud fixture sets up a game in progress, shows the display with its card views and turns it to
 * seat 1. Tests then change the state directly or through the controller, step frames and look at
 * the texts, cards and seals that result. Some direct changes need a nudge, such as UpdateTrail or
 * a raised event, before the display is read. Tasks that are kept without being awaited leave
 * animations in flight, which is how interrupted changes are reached. The quit prompt is tested
 * apart from the fixture, on its own screen.
 */
#include "game_screen/hud/game_hud.h"

#include "dialogs/hand/card_ui.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/hud/character/hunter_conditions.h"
#include "runtime/completion_source.h"
#include "support/log_capture.h"
#include "support/screen_game.h"

namespace Crovask::Tests
{
namespace
{
using namespace Gameplay;
using Hub = Gameplay::UIEvents;
using testing::ElementsAre;
using testing::IsEmpty;

// Stands in for the person at the screen and records which seats were pressed or inspected. A
// press returns a task that stays open until a test completes or fails Switch, so a test decides
// how long a change of seat takes.
struct FakeLocalPlayer : ILocalPlayer
{
    Task<> OnSealPressed(int playerIdx) override
    {
        Pressed.push_back(playerIdx);
        return Switch.Wait();
    }

    Task<> RunViewCharacterDialog(Player& player) override
    {
        Inspected.push_back(player.Seat);
        return Task<>::Completed();
    }

    Task<> RunViewHandDialog(int, const ICard*) override { return Task<>::Completed(); }
    PlayerList GetNextPlayers() const override { return Next; }

    Seats Pressed;
    Seats Inspected;
    PlayerList Next;
    CompletionSource<> Switch;
};

class Hud : public testing::Test
{
protected:
    // The game is put in progress and the next player chosen before the display is created, and
    // View comes last because it needs hud. Each test therefore starts with seat 1 in view.
    Hud()
    {
        game.InProgress();
        local.Next = {&*game.Hunter(1)};
        screen.Show(R"(Item {
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: Theme.sea }
            GameHud { cardCarouselDialog: browser }
            CardUI {}
            CardCarouselDialog { id: browser }
        })");
        hud = &screen.Find<GameHud>();
        View(1);
    }

    // Waits for the turn to the seat to finish, and passes on an exception thrown on the way.
    void View(int seat) { screen.Await(hud->playerHud()->UpdateHUD(game.State().PlayerAt(seat), seat, true)); }
    // Spaces count from 1 while LocationTrail counts from 0, so Space(3) shows LocationTrail[2].
    HideoutUI& Space(int number) { return screen.Find<HideoutUI>(QString("trailSpace%1").arg(number)); }
    CharacterSealContainer& Seal(int seat) { return screen.Find<CharacterSealContainer>(QString("seal%1").arg(seat)); }

    // Goes through the seats in ascending order, so results can be compared with ElementsAre.
    Seats LitSeals()
    {
        Seats lit;
        for (int seat = 0; seat < SeatCount; ++seat)
        {
            if (Seal(seat).highlighted())
                lit.push_back(seat);
        }
        return lit;
    }

    // The order of these members matters: game is built from screen and the address of local, so
    // both must be constructed before it and destroyed after it.
    Screen screen;
    FakeLocalPlayer local;
    ScreenGame game{
        screen, {.Rules = {.PowerCardsConfig = PowerCardFlags::All, .RumourTokens = true, .Lairs = true}}, &local};
    GameHud* hud;
};

TEST_F(Hud, MatchesAGameInProgressAtEveryWindowSize)
{
    // The changes go to different spaces so that each can be checked alone: the token on space 2,
    // the combat card on space 3. The display is mounted afterwards and has to pick them up from
    // the state.
    game.Lair("Oporto").Arrange([](GameState& state) {
        state.Despair = 1;
        state.LocationTrail[1]->HasRumourToken = true;
        state.LocationTrail[2]->MorvaneCombatCard = state.MorvaneCombatCards.Deck.Take();
        state.ItemCards.DiscardToBack(*state.ItemCards.Deck.Take());
        state.PlayerAt(2).SetDelayed(true);
    });
    hud->Mount();
    screen.Find<CardUI>().Init(game.State());
    screen.Find<CardUI>().ChangeCards(*game.Hunter(1), 1, true);
    View(1);
    screen.Advance(0.5);

    for (const char* text : {"Day", "Thu", "4 / 13", "Lincoln", "+1", "Dr. John Pelloway", "7 / 9", "1 / 2"})
        EXPECT_TRUE(screen.Shows(text)) << text;
    // These places are on the trail or in the lair but lie face down, so their names must not
    // appear as text anywhere. Lincoln, in space 4, is face up and is expected above.
    for (const char* secret : {"Cork", "Dublin", "Chester", "Newcastle", "Oporto"})
        EXPECT_FALSE(screen.Shows(secret)) << secret;
    EXPECT_EQ(Space(2).encounterPlace()->view()->ShownState(), CardVisualState::Back);
    EXPECT_EQ(Space(3).combatCardPlace()->view()->ShownState(), CardVisualState::Front);
    EXPECT_EQ(hud->stateVisuals()->despair(), 1);
    EXPECT_EQ(hud->deckDiscards()->itemDiscards(), 1);
    EXPECT_THAT(screen.Texts(), testing::Contains(std::to_string(game.State().EventCards.Deck.Count())));
    EXPECT_EQ(hud->trail()->lairCount(), 1);
    // The trail holds five places, at indices 0 to 4, so space 5 is the last one filled.
    EXPECT_TRUE(Space(5).occupied());
    EXPECT_FALSE(Space(6).occupied());
    EXPECT_THAT(LitSeals(), ElementsAre(1));
    EXPECT_THAT(Seal(0).conditions(), IsEmpty());
    EXPECT_THAT(Seal(1).conditions(), ElementsAre("bitten"));
    EXPECT_THAT(Seal(2).conditions(), ElementsAre("delayed"));

    // The sizes run from 4:3 to ultra-wide. At each one the cards in play, the trail and the
    // influence track must stand from left to right without overlapping, and no text may be cut
    // off.
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(2048, 1536), QSize(2560, 1080)})
    {
        screen.Resize(size);
        screen.Screenshot(QString("hud_%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_THAT(screen.ClippedTexts(), IsEmpty());
        EXPECT_LT(Engine::StageRect(*hud->inPlayCards()).right(), Engine::StageRect(*hud->trail()).left());
        EXPECT_LT(Engine::StageRect(*hud->trail()).right(), Engine::StageRect(*hud->influenceTracker()).left());
    }
}

TEST_F(Hud, TheTrailTurnsUpWhatIsRevealedAndNothingElse)
{
    game.Run([](GameState& state, GameController& controller) {
        return state.LocationTrail[2]->RevealLocationCard(controller);
    });
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Chester"));

    // Space 1 still holds Cork's card when its successor is revealed.
    game.Arrange([](GameState& state) { std::swap(state.LocationTrail[0], state.LocationTrail[4]); });
    hud->trail()->UpdateTrail();
    game.Run([](GameState& state, GameController& controller) {
        return state.LocationTrail[0]->RevealLocationCard(controller);
    });
    // Looks at each of 60 frames, since Cork's name might flash up during the turn and be gone by
    // the end. ASSERT stops at the first frame that shows it.
    for (int frame = 0; frame < 60; ++frame, screen.Step())
        ASSERT_FALSE(screen.Shows("Cork"));
    EXPECT_TRUE(screen.Shows("Newcastle"));
}

TEST_F(Hud, APowerCardLiesBesideThePlaceItStandsForAndPassesForACityAlone)
{
    game.Arrange([hide = game.Card("Hide"), wolf = game.Card("Wolf Form")](GameState& state) {
        Hideout& cork = *state.LocationTrail[0];
        // The exchange puts the wolf card in the place's slot and hands back Cork's card, which is
        // then tied to the power as its associated location. Hide simply replaces the card of
        // space 3 and stays face down.
        const LocationCardRef place = std::exchange(cork.LocationCardRef, wolf.To<LocationCardRef>());
        cork.GetPowerCard()->AssociatedLocation = place;
        cork.GetPowerCard()->Reveal();
        state.LocationTrail[2]->LocationCardRef = hide.To<LocationCardRef>();
    });
    hud->trail()->UpdateTrail();
    screen.Advance(1.2);
    screen.Screenshot("hud_powers");
    // The picture on the back is compared with that of space 2, an ordinary city, because a
    // different back would give Hide away.
    const auto backOf = [&](int number) { return Space(number).locationPlace()->view()->face()["back"]; };
    EXPECT_EQ(Space(1).combatCardPlace()->view()->Data()->Name, "Wolf Form");
    EXPECT_EQ(Space(1).combatCardPlace()->view()->ShownState(), CardVisualState::Front);
    EXPECT_FALSE(screen.Shows("Cork") || screen.Shows("Hide") || Space(3).combatCardPlace()->shown());
    EXPECT_EQ(backOf(3), backOf(2));

    // Revealing the space now turns up the associated location, since the power card was already
    // face up.
    game.Run([](GameState& state, GameController& controller) {
        return state.LocationTrail[0]->RevealLocationCard(controller);
    });
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Cork"));
}

TEST_F(Hud, RemovingTheTopEncounterShowsTheNext)
{
    // Space 4 starts with two encounters. Removing the front one leaves Hoax with no count of
    // further cards, and removing that one leaves the place empty.
    const HideoutPtr lincoln = game.State().LocationTrail[3];
    lincoln->RemoveEncounterCard(lincoln->EncounterCards.front().ID, game.Controller().SaveVersion());
    EXPECT_EQ(Space(4).encounterPlace()->view()->Data()->Name, "Hoax");
    EXPECT_EQ(Space(4).additionalCards(), "");

    lincoln->RemoveEncounterCard(lincoln->EncounterCards.front().ID, game.Controller().SaveVersion());
    EXPECT_FALSE(Space(4).encounterPlace()->shown());
}

TEST_F(Hud, OnlyMorvaneSeesTheHiddenCardsOfASpace)
{
    screen.Click(Space(2));
    screen.Advance(1);
    EXPECT_TRUE(screen.Shows("Trail Space 2"));
    EXPECT_FALSE(screen.Shows("Dublin") || screen.Shows("Wolves"));

    screen.Press(Qt::Key_Escape);
    screen.Advance(1);
    // What a click shows depends on the phase of the turn: the same space gives away its cards
    // once the phase is Morvane. Escape closes the first view so that the second click reaches the
    // space.
    game.State().Turn.Phase = TimePhase::Morvane;
    screen.Click(Space(2));
    screen.Advance(1);
    EXPECT_TRUE(screen.Shows("Dublin") && screen.Shows("Wolves"));
}

TEST_F(Hud, ADiscardPileOpensOnceItHoldsACard)
{
    screen.Click("itemDiscards");
    screen.Advance(0.3);
    EXPECT_FALSE(screen.Find<CardCarouselDialog>().IsOpen());

    // Needs no refresh call: the click alone must find that the pile is no longer empty.
    game.State().ItemCards.DiscardToBack(*game.State().ItemCards.Deck.Take());
    screen.Click("itemDiscards");
    EXPECT_TRUE(screen.Find<CardCarouselDialog>().IsOpen());
}

TEST_F(Hud, AnOpenDiscardPileFollowsThePileAndKeepsNoFaceOfACardThatHasGoneBackFaceDown)
{
    GameState& state = game.State();
    // Moves a card from the deck to the pile, turned up first if asked, and returns its address,
    // by which the checks below tell cards apart.
    const auto discard = [&](bool faceUp) {
        const EncounterCardRef card = *state.EncounterCards.Deck.Take();
        if (faceUp)
            card.GetCard(state).Reveal();
        state.EncounterCards.DiscardToBack(card);
        return &card.GetCard(state);
    };
    auto& dialog = screen.Find<CardCarouselDialog>();
    // Walks the items below the dialog with a stack of its own and collects the cards whose view
    // is more than half turned to the front. An invisible item is skipped with its children. The
    // order follows the walk, so results are compared unordered.
    const auto faceUp = [&] {
        std::vector<const ICard*> cards;
        std::vector<QQuickItem*> items{&dialog};
        while (!items.empty())
        {
            QQuickItem* item = items.back();
            items.pop_back();
            if (!item->isVisible())
                continue;
            if (const auto* view = qobject_cast<CardTemplate*>(item); view && view->BaseCard() && view->flipped() > 0.5)
                cards.push_back(view->BaseCard());
            std::ranges::copy(item->childItems(), std::back_inserter(items));
        }
        return cards;
    };
    const ICard* first = discard(true);
    const ICard* second = discard(true);
    screen.Click("encounterDiscards");
    screen.Advance(0.5);
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_THAT(faceUp(), testing::UnorderedElementsAre(first, second));

    // Cards that a power sweeps off a space go to the pile unseen: they come into the view, face down.
    const ICard* unseen = discard(false);
    screen.Advance(0.5);
    EXPECT_EQ(dialog.cardCarousel()->Cards().size(), 3u);
    EXPECT_THAT(faceUp(), testing::UnorderedElementsAre(first, second));
    EXPECT_TRUE(dialog.IsOpen());

    // The card in the centre leaves the pile, and the view stays on what is left.
    const ICard* centred = dialog.cardCarousel()->FocussedCard();
    ASSERT_NE(centred, nullptr);
    // The pile holds references and the view holds card addresses, so each reference is resolved
    // before comparing.
    const auto inPile = std::ranges::find_if(
        state.EncounterCards.Discard, [&](const EncounterCardRef& card) { return &card.GetCard(state) == centred; });
    ASSERT_NE(inPile, state.EncounterCards.Discard.end());
    // Copied before the removal, because inPile points into the pile that Remove changes, and the
    // card is put back further down.
    const EncounterCardRef taken = *inPile;
    state.EncounterCards.Discard.Remove(taken);
    screen.Advance(0.5);
    EXPECT_EQ(dialog.cardCarousel()->Cards().size(), 2u);
    EXPECT_TRUE(dialog.IsOpen());
    state.EncounterCards.DiscardToBack(taken);
    screen.Advance(0.5);

    // The deck runs out: the pile goes back into it face down, and Morvane draws one of them. The view had shown the
    // pile as it was, with that card's face, for as long as the hunter kept it open.
    state.ShuffleEncounterDiscardIntoDeck();
    state.MorvanePlayer().MorvaneHand().EncounterCards.push_back(*state.EncounterCards.Deck.Take());
    screen.Advance(0.5);
    EXPECT_FALSE(dialog.IsOpen()) << "nothing is left on the pile";
    EXPECT_THAT(faceUp(), IsEmpty());
    // Showing the pile must leave the card itself unrevealed.
    EXPECT_FALSE(unseen->Revealed);
}

TEST_F(Hud, EveryChangeOfClockOrInfluenceEndsEvenWhenSuperseded)
{
    // Day 8 is what the display must reach, as Mon, once both day changes have run.
    Turn::OnDayChanged.Raise(8);
    std::vector<Task<>> waits;
    waits.push_back(hud->stateVisuals()->ChangePhase(TimePhase::Dusk));
    waits.push_back(hud->stateVisuals()->ChangeDay());
    waits.push_back(hud->influenceTracker()->UpdateInfluenceUI(12, true));
    // Five frames in, the three changes are still running, so the next three calls really do
    // interrupt them.
    screen.Step(5);
    EXPECT_TRUE(std::ranges::none_of(waits, &Task<>::IsDone));

    waits.push_back(hud->stateVisuals()->ChangePhase(TimePhase::Morvane));
    waits.push_back(hud->stateVisuals()->ChangeDay());
    waits.push_back(hud->influenceTracker()->UpdateInfluenceUI(2, true));
    // All six tasks must end within two seconds, the interrupted ones included, or the game would
    // wait forever on a change that no longer shows.
    screen.RunUntil([&] { return std::ranges::all_of(waits, &Task<>::IsDone); }, Seconds(2));

    for (const char* text : {"Morvane's Turn", "Mon", "2 / 13"})
        EXPECT_TRUE(screen.Shows(text)) << text;
    EXPECT_FALSE(hud->influenceTracker()->UpdateRequired(2));
}

TEST_F(Hud, OnlyARiseOfInfluenceThrowsSparks)
{
    // Influence starts at 4, so 11 is a rise and 9 a fall. The marker carries one child while
    // sparks fly; the second at the end of each pass lets them go before the next count.
    for (const int influence : {11, 9})
    {
        screen.Await(hud->influenceTracker()->UpdateInfluenceUI(influence, true));
        screen.Advance(0.25);
        EXPECT_EQ(hud->influenceTracker()->marker()->childItems().size(), influence == 11 ? 1 : 0);
        screen.Screenshot(QString("hud_influence_%1").arg(influence));
        screen.Advance(1);
    }
}

TEST_F(Hud, ACombatHoldsBackThePanelAndLetsTheTrackInOnlyForAChange)
{
    Hub::OnCombatStart();
    // Health goes from 7 to 8 while the panel is held back, so the 8 / 9 expected after the combat
    // shows that the change was not lost.
    game.Run([](GameState& state, GameController&) -> Task<> { return state.PlayerAt(1).IncreaseHealth(1); });
    screen.Advance(0.5);
    EXPECT_FALSE(screen.Shows("Influence") || screen.Shows("Pelloway") || hud->seals()->interactive());

    // The task is kept so that the track can be seen partway through. Once it ends, the track has
    // withdrawn again, as the combat is still on.
    Task<> rise = hud->influenceTracker()->UpdateInfluenceUI(11, true);
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Influence"));
    screen.Await(std::move(rise));
    EXPECT_FALSE(screen.Shows("Influence"));

    Hub::OnCombatEnd();
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("11 / 13") && screen.Shows("8 / 9") && hud->seals()->interactive());
    View(MorvaneSeat);
    screen.Hover(Seal(2));
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Van Ostrevan"));
    screen.Screenshot("hud_ominous");
}

TEST_F(Hud, TheWheelBringsInEachSeatAndTellsTheHand)
{
    Seats hands;
    const Subscription watch =
        hud->playerHud()->ChangeCards.Subscribe([&](Player&, int seat, bool) { hands.push_back(seat); });
    // Without animation the task is done on return, yet the hand is still told, which puts the
    // leading 1 in hands. The fixture's own turn to seat 1 came before the subscription and is not
    // counted.
    EXPECT_TRUE(hud->playerHud()->UpdateHUD(*game.Hunter(1), 1, false).IsDone());

    Task<> overtaken = hud->playerHud()->UpdateHUD(*game.Hunter(0), 0, true);
    screen.Step(3);
    EXPECT_FALSE(hud->seals()->interactive());
    // Seat 2 overtakes the unfinished turn to seat 0. That task must still end, and seat 0 stays
    // in hands because its announcement was made.
    for (const int seat : {2, 4, 3})
        View(seat);

    EXPECT_TRUE(overtaken.IsDone() && hud->seals()->interactive());
    EXPECT_THAT(hands, ElementsAre(1, 0, 2, 4, 3));
    EXPECT_TRUE(screen.Shows("Edda Quillane"));
    EXPECT_FALSE(screen.Shows("Pelloway") || screen.Shows("Tressolin"));
    // The portrait must open the seat in view now, 3, not one passed on the way.
    screen.Click("characterPortrait");
    EXPECT_THAT(local.Inspected, ElementsAre(3));
}

TEST_F(Hud, AFailureReleasesTheSeals)
{
    // Of three clicks one is passed on: seat 1 is already in view, and seat 3 is clicked while the
    // press on 2 still waits for Switch.
    screen.Click(Seal(1));
    screen.Click(Seal(2));
    screen.Click(Seal(3));
    EXPECT_THAT(local.Pressed, ElementsAre(2));

    const LogCapture log;
    local.Switch.Fail(std::make_exception_ptr(std::runtime_error("The switch failed")));
    screen.Step(2);
    EXPECT_TRUE(hud->seals()->interactive());

    // The second way to fail is a subscriber that throws during the turn. The exception reaches
    // the caller through View, and the seals must be free again all the same.
    const Subscription faulty = hud->playerHud()->ChangeCards.Subscribe([](Player&, int, bool) { Fail("No hand"); });
    EXPECT_ANY_THROW(View(0));
    EXPECT_TRUE(hud->seals()->interactive());
}

TEST_F(Hud, TheSealsStayUsableOnlyForAPickThatACardAsksFor)
{
    // A request for a pick opens the seals while cards resolve, but a moving character closes them
    // regardless. At the end both flags are cleared and the seals are still closed, though the
    // request was not withdrawn.
    CharacterSealsUI& seals = *hud->seals();
    seals.SetIsResolvingCards(true);
    EXPECT_FALSE(seals.interactive());
    Hub::OnSelectingLocationResolveEffect(true);
    EXPECT_TRUE(seals.interactive());
    seals.SetIsMovingCharacter(true);
    EXPECT_FALSE(seals.interactive());
    seals.SetIsMovingCharacter(false);
    seals.SetIsResolvingCards(false);
    EXPECT_FALSE(seals.interactive());
}

TEST_F(Hud, TheClocksNoteStaysAwayDuringAChangeOfPhase)
{
    screen.Hover(*hud->stateVisuals());
    screen.Advance(0.8);
    EXPECT_TRUE(screen.Shows("The skulls are despair"));

    // The change is kept but not awaited, so it is under way when the note is asked for.
    Task<> change = hud->stateVisuals()->ChangePhase(TimePhase::Night);
    hud->stateVisuals()->ShowManualPhaseText();
    screen.Advance(0.8);
    EXPECT_FALSE(screen.Shows("The skulls are despair"));
}

TEST_F(Hud, AnAmbushLightsOnlyItsVictim)
{
    // Writing the state does not light a seal by itself; the event makes the seals read it again.
    // Seat 1, lit as the next player, must go dark.
    game.State().EncounterState.HunterBeingAmbushed = &*game.Hunter(3);
    Hub::OnRequestSealHighlightUpdate();
    EXPECT_THAT(LitSeals(), ElementsAre(3));
}

TEST_F(Hud, APiecesBadgeKeepsItsConditionsInTheOrderTheyBegan)
{
    auto& badge = screen.Show<CharacterMapUI>("CharacterMapUI { seat: 1 }");
    game.Hunter(1)->SetDelayed(true);
    game.Hunter(1)->SetImpairedByBats(true);
    // Another hunter's change must leave this badge alone.
    game.Hunter(2)->SetDelayed(false);
    EXPECT_THAT(badge.activeStates(), ElementsAre("bitten", "delayed", "bats"));
    // The times add up to 1.4, 1.6, 3.9 and 4.1 seconds, so the badge moves on once between the
    // first two and once between the last two.
    for (const auto& [seconds, front] : {std::pair{1.4, 0}, {0.2, 1}, {2.3, 1}, {0.2, 2}})
    {
        screen.Advance(seconds);
        EXPECT_EQ(badge.currentDisplayedStateIndex(), front);
    }

    // The badge stood at index 2, which a list of two no longer has, so it goes back to 0.
    game.Hunter(1)->SetDelayed(false);
    EXPECT_THAT(badge.activeStates(), ElementsAre("bitten", "bats"));
    EXPECT_EQ(badge.currentDisplayedStateIndex(), 0);
}

TEST(ConfirmQuit, LeavesTheGameOnlyOnYes)
{
    Screen screen;
    AddAppServices(screen.Services());
    std::vector<GameEvents::ExitMode> exits;
    const Subscription watch = GameEvents::RequestExit.Subscribe([&](auto mode) { exits.push_back(mode); });

    // The pointer turns null when the item is destroyed, which shows that Stay removes the prompt
    // and does not merely hide it.
    const QPointer<QQuickItem> declined = &screen.Show("ConfirmQuitRoot {}");
    screen.Advance(0.5);
    screen.Screenshot("confirm_quit");
    screen.Click("Stay");
    screen.Advance(0.5);
    EXPECT_TRUE(declined.isNull());
    EXPECT_THAT(exits, IsEmpty());

    screen.Show("ConfirmQuitRoot {}");
    screen.Advance(0.5);
    screen.Click("Leave");
    EXPECT_THAT(exits, ElementsAre(GameEvents::ExitMode::Quit));
}
}
}
