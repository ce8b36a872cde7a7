/*
 * Checks the dialogs and areas that show cards: the carousel, the notices about a single card, a
 * player's hand and the event pile. Many of the tests rest on `FacesIn`, which reads off the
 * screen which cards lie open and which show their backs. Where a hidden card might flash up, they
 * look at it frame by frame and not just once things have settled. Changes to the game are made
 * through the scenario and then passed on to the widget by a call or an event, as the widgets are
 * told when to update.
 */
#include "dialog_table.h"

#include "cards/card_events.h"
#include "dialogs/cards/text_card_carousel.h"
#include "dialogs/hand/card_ui.h"
#include "dialogs/hand/deck_ui.h"
#include "game_screen/events/ui_events.h"
#include "support/screen/virtual_pad.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace Crovask::Tests
{
namespace
{
using Gameplay::UIEvents;
using testing::ElementsAre;

/// What each card view on screen shows: its card's name, or "?" for a back.
std::vector<std::string> FacesIn(QQuickItem& area)
{
    std::vector<std::string> faces;
    for (const CardTemplate* view : Engine::FindAllBelow<CardTemplate>(&area))
    {
        // Skips views that are hidden or hold no card. A view counts as open when its flip value
        // is above zero, so a card in the middle of turning is already one or the other.
        if (view->isVisible() && view->Data())
            faces.push_back(view->flipped() > 0 ? view->Data()->Name : "?");
    }
    return faces;
}

class CarouselDialog : public DialogTable
{
protected:
    Task<const ICard*> Choose(CardList cards)
    {
        // With both flags set the cards can be chosen from, and the dialog can also be cancelled.
        return dialog.ShowCards(std::move(cards), "ui_hideout_cards", true, true);
    }

    // Members are set up in this order, and the row is taken from the dialog, so the dialog must
    // come first.
    CardCarouselDialog& dialog = dialogs.Carousel();
    DraggableCardCarousel& row = *dialog.cardCarousel();
    CardList deck = CardsOf(state.EventCards.Deck, state);
};

TEST_F(CarouselDialog, AWholeDeckIsSteppedDraggedAndJumpedThroughWithTenViews)
{
    Task<const ICard*> chosen = dialog.ShowCards(deck, "ui_hideout_cards", true, true, deck[20]);
    Look("carousel_large");
    EXPECT_EQ(row.FocussedCard(), deck[20]);
    // Ten views serve the whole deck, so a view shows different cards as the row moves.
    EXPECT_EQ(Engine::FindAllBelow<CardTemplate>(&row).size(), 10U);

    VirtualPad pad(screen);
    const QPointF centre = Engine::StageRect(row).center();
    // Returns how far the input moved the focus, negative for a move to the left. The equality
    // inside makes sure that the row has come to rest exactly on a card within 1.2 seconds.
    const auto stepsOf = [&](const std::function<void()>& input) {
        const int before = row.focussedIndex();
        input();
        screen.Advance(1.2);
        EXPECT_EQ(row.scrollPosition(), row.focussedIndex());
        return row.focussedIndex() - before;
    };
    EXPECT_EQ(stepsOf([&] { screen.Press(Qt::Key_Right, Qt::ShiftModifier); }), 1);
    EXPECT_EQ(stepsOf([&] { pad.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }), -1);
    // The second click comes while the row is still moving from the first, and both must count.
    EXPECT_EQ(stepsOf([&] { screen.Click("nextCard"), screen.Click("nextCard"); }), 2);
    EXPECT_EQ(stepsOf([&] { screen.Wheel(centre, 1); }), -1);
    EXPECT_EQ(stepsOf([&] { screen.Tap(centre + QPointF(280, 0)); }), 1);
    // Pulling the row to the left brings later cards to the centre. The lower bound leaves the
    // drag free to carry the row further than two cards.
    EXPECT_GE(stepsOf([&] { screen.Drag(centre, centre - QPointF(420, 0)); }), 2);

    row.SetInputBlocked(true);
    EXPECT_EQ(stepsOf([&] { screen.Press(Qt::Key_Right), screen.Drag(centre, centre - QPointF(420, 0)); }), 0);
    row.SetInputBlocked(false);

    // Built by hand because `Qt::Key_Shift` stands for both shift keys, so the native codes have
    // to tell them apart. With this one held, the right arrow goes to the last card, while the
    // plain shift modifier above moved the row by one.
    QKeyEvent rightShift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 62, 0xffe2, 0);
    QCoreApplication::sendEvent(&screen.Stage().Window(), &rightShift);
    screen.Press(Qt::Key_Right);
    Settle();
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(screen.Await(std::move(chosen)), deck.back());
}

TEST_F(CarouselDialog, NothingCanBeSubmittedBetweenTwoCardsNorAnyButTheTargetCard)
{
    Task<const ICard*> chosen = Choose(CardsNamed({"Garlic", "Stake"}));
    Task<> rightCard = dialog.SetTargetCard(*CardNamed("Stake").BaseData());
    Look("carousel_two");
    // Garlic is in the centre and Stake is the target, so this press must do nothing.
    screen.Click("Select");
    Settle();
    EXPECT_TRUE(dialog.IsOpen());

    const QPointF centre = Engine::StageRect(row).center();
    screen.MouseDown(centre);
    // Holding the row 0.55 of a card's pitch to the left leaves it between two cards, with none in
    // focus and nothing to submit. As that is past the middle, letting go brings Stake to the
    // centre.
    screen.Hover(centre - QPointF(row.cardPitch() * 0.55, 0));
    EXPECT_EQ(row.FocussedCard(), nullptr);
    EXPECT_FALSE(Engine::FindBelow<Engine::Selectable>(&screen.Find("submitButton"))->IsAvailable());
    // Time passes with the button still held down, so the row must not snap to a card on its own.
    Settle();
    screen.MouseUp();
    Settle();
    screen.Click("Select");
    EXPECT_EQ(screen.Await(std::move(chosen)), &CardNamed("Stake"));
    // The task for the target card ends as well once that card has been chosen.
    screen.Await(std::move(rightCard), Seconds(1));
}

TEST_F(CarouselDialog, AViewNeitherReplacesNorClosesAPrompt)
{
    Task<const ICard*> prompt = dialog.ShowCards(CardsNamed({"Garlic"}), "ui_hideout_cards", false, true);
    Task<const ICard*> view =
        dialog.ShowCardsWithText({{&CardNamed("Rifle"), "dialog_none_chosen"}}, "ui_hideout_cards", true, false);
    Look("carousel_small");
    // The view is still waiting behind the prompt. Neither this call nor Escape may close the
    // prompt, and the waiting view must not be lost either, as it comes up once Garlic is chosen.
    dialogs.CloseViews();
    screen.Press(Qt::Key_Escape);
    Settle();
    EXPECT_THAT(FacesIn(row), ElementsAre("Garlic"));
    screen.Tap("Select");
    EXPECT_EQ(screen.Await(std::move(prompt)), &CardNamed("Garlic"));

    Look("carousel_caption");
    EXPECT_TRUE(screen.Shows("Nothing chosen yet"));
    dialogs.CloseViews();
    EXPECT_EQ(screen.Await(std::move(view)), nullptr);

    // Escape closes this one although it is shown with the same flags as the prompt above. With no
    // card to choose there would be no other way out.
    Task<const ICard*> nothingToChoose = dialog.ShowCards({}, "ui_hideout_cards", false, true);
    Look("carousel_empty");
    screen.Press(Qt::Key_Escape);
    EXPECT_EQ(screen.Await(std::move(nothingToChoose)), nullptr);
}

TEST_F(CarouselDialog, AHiddenCardNeverShowsItsFaceInAViewThatShowedAnOpenOne)
{
    // Shows an open card first and cancels, so that the views used next have a face left over from
    // before.
    Task<const ICard*> open = Choose(CardsNamed({"Wolves"}));
    Settle();
    screen.Click("Cancel");
    screen.Await(std::move(open));

    dialog.ShowCards(CardsNamed({"Hoax"}), "ui_hideout_cards", true, false, nullptr, {}, true).Forget();
    // The faces are checked before each of the 40 steps, so a face that showed in just one of
    // those frames would fail the test.
    for (int frame = 0; frame < 40; ++frame, screen.Step())
        ASSERT_THAT(FacesIn(row), ElementsAre("?"));
}

TEST_F(CarouselDialog, ASimpleCarouselsCaptionFollowsItsCentre)
{
    auto& captioned = screen.Show<TextCardCarousel>("TextCardCarousel { carousel: cards; CardCarousel { id: cards } }");
    // Garlic is in the centre first although it is listed second, so a caption must be found by
    // its card and not by its place in the list.
    captioned.PopulateCardTextList({{&CardNamed("Stake"), "dialog_no"}, {&CardNamed("Garlic"), "dialog_yes"}});
    EXPECT_EQ(captioned.cardText(), "Yes");
    captioned.carousel()->SelectNextCard();
    Settle();
    EXPECT_EQ(captioned.cardText(), "No");
}

using CardNotices = DialogTable;

TEST_F(CardNotices, ShowAFaceOnlyToWhoeverMaySeeIt)
{
    // The override does not settle the matter alone. With false, Morvane's Wolves are hidden from
    // seat 0 but open to Morvane himself, and his Cork is open to seat 0. With true, his Roadblock
    // stays hidden even when he holds the device.
    struct Case
    {
        const char* Card;
        int Owner;
        std::optional<bool> Override;
        int Holder;
        bool FaceUp;
    };
    // Every seat is a human who shares this device.
    const Case cases[] = {
        {"Garlic", 1, std::nullopt, 0, true},
        {"Wolves", MorvaneSeat, false, 0, false},
        {"Wolves", MorvaneSeat, false, MorvaneSeat, true},
        {"Wolves", 1, true, 0, true},
        {"Roadblock", MorvaneSeat, true, MorvaneSeat, false},
        {"Cork", MorvaneSeat, false, 0, true},
        {"Garlic", NoSeat, false, 0, false},
    };
    for (const Case& shown : cases)
    {
        SCOPED_TRACE(fmt::format("{} of seat {}, held by seat {}", shown.Card, shown.Owner, shown.Holder));
        holder = shown.Holder;
        const Player* owner = shown.Owner == NoSeat ? nullptr : &state.PlayerAt(shown.Owner);
        Task<> notice =
            dialogs.CardReceive().ShowDialog(owner, game.Card(shown.Card), state, game.Controller(), shown.Override);
        bool seen = false;
        screen.RunUntil([&] {
            // Remembers whether the face came up in any frame, because the notice is animated and
            // a look at the end could miss it.
            seen |= std::ranges::count(FacesIn(dialogs), shown.Card) > 0;
            return notice.IsDone();
        });
        EXPECT_EQ(seen, shown.FaceUp);
    }
}

TEST_F(CardNotices, StayWhileAGuideHoldsThemAndGoAtAPress)
{
    CompletionSource<> guide;
    const Subscription held = UIEvents::CardAnimationDialogCardShown.Subscribe([&] { return guide.Wait(); });
    Task<> notice = dialogs.CardDiscard().ShowDialog(&state.PlayerAt(1), game.Card("Stake"), state, game.Controller());
    // Far longer than a notice needs to go by itself; the second one below is gone within 3
    // seconds. The first is still there because its guide has not finished.
    screen.Advance(6);
    Look("card_notice");
    EXPECT_FALSE(notice.IsDone());

    guide.Complete();
    screen.Step(2);
    // A press on an empty spot is enough to send the notice away early, hence the short limit of
    // 0.4 seconds.
    screen.Click(QPointF(100, 100));
    screen.Await(std::move(notice), Seconds(0.4));

    CompletionSource<> secondLook;
    // The first subscription is still in force, but its guide is complete, so this notice is held
    // by the second one alone.
    const Subscription heldAgain = UIEvents::CardAnimationDialogCardShown.Subscribe([&] { return secondLook.Wait(); });
    Task<> nobodys = dialogs.CardReveal().ShowDialog(nullptr, game.Card("Rifle"), state, game.Controller(), true);
    Look("card_notice_unowned");
    EXPECT_TRUE(screen.Shows("A card is revealed"));
    secondLook.Complete();
    screen.Await(std::move(nobodys), Seconds(3));

    Task<> invoked =
        dialogs.CardInvoke().ShowCardInvoke(CardNamed("Hypnosis"), "ui_card_invoked", {{"{player}", "Pelloway"}});
    Look("card_invoke");
    EXPECT_THAT(FacesIn(dialogs), ElementsAre("Hypnosis"));
    screen.Click("OK");
    screen.Await(std::move(invoked), Seconds(1));
}

class CardArea : public DialogTable
{
protected:
    CardArea() { area.Init(state); }

    void Show(int seat, bool faceUp) { area.ChangeCards(state.PlayerAt(seat), seat, faceUp); }

    CardUI& area = Engine::Instantiate<CardUI>("CardUI {}", &backdrop);
};

TEST_F(CardArea, ShowsAnotherPlayersHandFaceDownButForItsRevealedCards)
{
    game.Hunter(2).EmptyHanded().Holds("Rifle").Holds("Garlic").Holds("Express");
    // Reveals the Rifle, the first item of the hand. The lambda's `game` is the `GameState` and
    // hides the fixture's member of the same name.
    game.Arrange([](GameState& game) { game.PlayerAt(2).Hand().ItemCards.front().GetCard(game).Reveal(); });
    Show(1, true);
    Look("hand_small");
    screen.Hover("handCard1");
    Look("hand_hover");

    Show(2, false);
    // The area showed hunter 1's open hand just before. Checking 20 frames makes sure that neither
    // his faces nor the hidden cards of hunter 2 appear during the change.
    for (int frame = 0; frame < 20; ++frame, screen.Step())
        ASSERT_THAT(FacesIn(area), ElementsAre("?", "?", "Rifle"));
    // An update for seat 1 while seat 2's hand is on show must be ignored, and Space must not turn
    // over another player's cards. The faces therefore stay as they were.
    area.UpdateCurrentCards(state.PlayerAt(1), 1, true);
    screen.Press(Qt::Key_Space);
    Look("hand_hidden");
    EXPECT_THAT(FacesIn(area), ElementsAre("?", "?", "Rifle"));

    // A hunter who is no longer weakened hides what he showed, and the hand turns it over.
    game.Arrange([](GameState& game) { game.PlayerAt(2).Hand().ItemCards.front().GetCard(game).Hide(); });
    area.UpdateCurrentCards(state.PlayerAt(2), 2, false);
    Settle();
    EXPECT_THAT(FacesIn(area), ElementsAre("?", "?", "?"));
}

TEST_F(CardArea, HoldsMoreThanTheHandLimitsAndTurnsOverWithSpace)
{
    for (const char* card :
         {"Rifle", "Pistol", "Knife", "Hypnosis", "Hired Scouts", "Express", "Local Train", "Fast Horses"})
        game.Hunter(1).Holds(card);
    Show(1, true);
    // The button for changing face-up cards is offered while the action buttons are active and
    // goes away with them.
    UIEvents::OnActionButtonsActive(true);
    Look("hand_large");
    EXPECT_GE(FacesIn(area).size(), 11U);
    EXPECT_TRUE(screen.Shows("Change face-up cards"));
    UIEvents::OnActionButtonsActive(false);
    EXPECT_FALSE(screen.Shows("Change face-up cards"));

    screen.Press(Qt::Key_Space);
    screen.Step();
    // Comes one frame after the first press, while the cards are still turning. If it counted, the
    // hand would end face up again.
    screen.Press(Qt::Key_Space);
    Settle();
    EXPECT_THAT(FacesIn(area), testing::Each("?"));
}

TEST_F(CardArea, StacksALargeHandOfEncounters)
{
    Show(MorvaneSeat, true);
    Look("hand_morvane");
    EXPECT_EQ(area.encounterStackCount(), 0);

    game.Morvane().Holds("Wolves").Holds("Hoax");
    area.UpdateCurrentCards(state.MorvanePlayer(), MorvaneSeat, true);
    Look("hand_stack");
    EXPECT_EQ(area.encounterStackCount(), std::ssize(state.MorvanePlayer().MorvaneHand().EncounterCards));
    // The encounter cards now lie on one stack, which shows a single back however many it holds.
    // Next to it the Roadblock stays open.
    EXPECT_THAT(FacesIn(area), ElementsAre("Roadblock", "?"));
}

TEST_F(CardArea, TheEventPileShowsEachNewTopCardInTurn)
{
    // The card put down last lies on top, so the pile starts Hypnosis, Roadblock, Hired Scouts. Of
    // these only the Roadblock counts as Morvane's.
    for (const char* card : {"Hired Scouts", "Roadblock", "Hypnosis"})
        game.PutOnTopOfDeck(card);
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Event);
    const auto& pile = screen.Find<EventDeckUI>();
    const int count = state.EventCards.Deck.Count();
    EXPECT_EQ(std::pair(pile.count(), pile.morvaneOnDeck()), std::pair(count, false));

    game.Arrange([](GameState& game) {
        // Both cards leave the deck at once, but the pile shows the draws one after the other:
        // first `count - 1` with the Roadblock on top, and after 0.6 seconds `count - 2` with a
        // hunters' card again.
        for (int draw = 0; draw < 2; ++draw)
        {
            game.EventCards.Deck.Take();
            CardEvents::OnEventDeckTakenFromTop();
        }
    });
    EXPECT_EQ(std::pair(pile.count(), pile.morvaneOnDeck()), std::pair(count - 1, true));
    screen.Advance(0.6);
    EXPECT_EQ(std::pair(pile.count(), pile.morvaneOnDeck()), std::pair(count - 2, false));
}
}
}
