/*
 * Drives card views and the card carousel on a test screen and judges them by what can be seen:
 * texts, pixels, places and the order of painting. Each test adds the game services to its screen,
 * puts up QML items, then changes their state and lets time pass by stepping, advancing or
 * awaiting a task. The carousel tests share seven cards and read the visible row back from the
 * places of its slots.
 */
#include "game_screen/cards/card_carousel.h"
#include "support/screen_game.h"

namespace Crovask::Tests
{
namespace
{
using Gameplay::CardCarousel;
using Gameplay::CardTemplate;
using Gameplay::CardVisualState;
using testing::ElementsAre;
using testing::IsEmpty;

CardTemplate& ShowCard(Screen& screen)
{
    return screen.Show<CardTemplate>("CardView { x: 100; y: 100; width: 250 }");
}

TEST(CardView, PrintsEveryCardWithoutClippingAtEachSize)
{
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    const std::vector<const CardData*> cards = content.All<CardData>();
    // Guards the loops below, which would pass without checking anything if there were no cards.
    ASSERT_GT(cards.size(), 150u);

    struct Sheet
    {
        const char* Name;
        CardVisualState State;
        int Width;
    };
    for (const Sheet& sheet : {Sheet{"open", CardVisualState::Open, 210}, Sheet{"front", CardVisualState::Front, 130},
                               Sheet{"small", CardVisualState::Front, 72}, Sheet{"back", CardVisualState::Back, 72}})
    {
        // A page fills 1600 by 900, with gaps of 4 and cards 1.4 times as high as wide. At width
        // 210 that is 1600 / 214 = 7 columns and 900 / 298 = 3 whole rows, so 21 cards; the cast
        // drops the part of a row.
        const int columns = 1600 / (sheet.Width + 4);
        const std::size_t perPage = columns * static_cast<int>(900 / (sheet.Width * 1.4 + 4));
        for (std::size_t first = 0; first < cards.size(); first += perPage)
        {
            QQuickItem& page = screen.Show(QString("Grid { columns: %1; spacing: 4 }").arg(columns));
            for (std::size_t index = first; index < std::min(first + perPage, cards.size()); ++index)
                Engine::Instantiate<CardTemplate>("CardView {}", &page, {{"width", sheet.Width}})
                    .Init(*cards[index], sheet.State);
            screen.Step();
            screen.Screenshot(QString("cards_%1_%2").arg(sheet.Name).arg(first / perPage));
            EXPECT_THAT(screen.ClippedTexts(), IsEmpty()) << sheet.Name;
            EXPECT_EQ(screen.Texts().empty(), sheet.State == CardVisualState::Back);
            // Without this, the texts of this page would still be on the screen when the next one
            // is checked.
            Engine::Destroy(&page);
        }
    }
}

TEST(CardView, PrintsTheFlavourBeneathTheRulesHoweverLongTheyAre)
{
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    CardTemplate& view = ShowCard(screen);
    const std::pair<const CardData*, const char*> cards[] = {
        {&content.Get<ItemCardData>("Pistol"), "Six arguments"},
        {&content.Get<EventCardData>("Tobias Quillane"), "harbourmaster from Cork"},
        {&content.Get<EncounterCardData>("Rats"), "The granary went quiet"},
        {&content.Get<PowerCardData>("Misdirect"), "the trail went on without him"},
        {&content.Get<MorvaneCombatCardData>("Claws"), "his coat in ribbons"}};
    for (const auto& [card, flavour] : cards)
    {
        view.Init(*card, CardVisualState::Open);
        EXPECT_TRUE(screen.Shows(flavour)) << card->Name;
    }
}

TEST(CardView, KeepsAnUnrevealedCardFaceDownWhateverIsAsked)
{
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    ItemCard pistol(0, content.Get<ItemCardData>("Pistol"));
    CardTemplate& view = ShowCard(screen);

    // With respectRevealedState, asking for Open or Front shows no text until the card has been
    // revealed and a state is asked for again.
    view.Init(pistol, CardVisualState::Open, /*respectRevealedState=*/true);
    EXPECT_THAT(screen.Texts(), IsEmpty());
    screen.Await(view.ChangeState(CardVisualState::Front));
    EXPECT_THAT(screen.Texts(), IsEmpty());

    pistol.Reveal();
    screen.Await(view.ChangeState(CardVisualState::Front));
    EXPECT_TRUE(screen.Shows("Pistol"));
    EXPECT_FALSE(screen.Shows("Deal 2 damage"));
    screen.Await(view.ChangeState(CardVisualState::Open));
    EXPECT_TRUE(screen.Shows("Deal 2 damage"));
}

TEST(CardView, APowerCardFaceDownCannotBeToldFromACity)
{
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    CardTemplate& view = ShowCard(screen);
    // Draws each card in the same view at the same place, so two grabs are equal only if the backs
    // match pixel for pixel.
    const auto backOf = [&](const CardData& card) {
        view.Init(card, CardVisualState::Back);
        return screen.Grab();
    };

    const QImage city = backOf(content.Get<LocationCardData>("Cork"));
    EXPECT_TRUE(backOf(content.Get<PowerCardData>("Hide")) == city);
    EXPECT_TRUE(backOf(content.Get<LocationCardData>("London")) == city);
    // The one unequal pair shows that the comparison can fail.
    EXPECT_FALSE(backOf(content.Get<ItemCardData>("Pistol")) == city);
}

TEST(CardView, ASupersededTurnOrMoveEndsAndTheLastOneWins)
{
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    QQuickItem& near = screen.Show("Item { x: 500; width: 100; height: 140 }");
    QQuickItem& far = screen.Show("Item { x: 900; y: 400; width: 200; height: 280 }");
    CardTemplate& view = ShowCard(screen);
    view.Init(content.Get<ItemCardData>("Pistol"));

    Task<> turn = view.ChangeState(CardVisualState::Back);
    Task<> move = view.MoveCardTo(&near, 0.1);
    screen.Step(3);
    // Makes sure the turn is still under way, so that the next call really cuts it short.
    EXPECT_FALSE(turn.IsDone());

    Task<> secondTurn = view.ChangeState(CardVisualState::Open);
    // Waiting for the last move alone must be enough: the superseded tasks have to finish too, or
    // whoever awaits them would hang.
    screen.Await(view.MoveCardTo(&far, 2));

    EXPECT_TRUE(turn.IsDone() && secondTurn.IsDone() && move.IsDone());
    EXPECT_EQ(Engine::StageRect(view), Engine::StageRect(far));
    EXPECT_TRUE(screen.Shows("Deal 2 damage"));
}

class Carousel : public testing::Test
{
protected:
    Carousel()
    {
        const GameContent& content = AddGameServices(screen);
        // Listed from Z to A so that sorting shows: cards[0] is Stake, the last when sorted, and
        // cards[6] is Crucifix, the first.
        for (const char* name : {"Stake", "Rifle", "Pistol", "Knife", "Garlic", "Dogs", "Crucifix"})
            cards.push_back(&owned.emplace_back(static_cast<int>(cards.size()), content.Get<ItemCardData>(name)));
        carousel = &screen.Show<CardCarousel>("CardCarousel { anchors.centerIn: parent }");
    }

    // Keys each active view by the x of its parent, the slot, so the map gives the names from left
    // to right. Two slots at the same x would count as one.
    std::vector<std::string> Row()
    {
        std::map<double, std::string> byPlace;
        for (CardTemplate* view : Engine::FindAllBelow<CardTemplate>(carousel))
        {
            if (view->IsActive())
                byPlace[view->parentItem()->x()] = view->Data()->Name;
        }
        std::vector<std::string> names;
        for (const auto& [place, name] : byPlace)
            names.push_back(name);
        return names;
    }

    // Needs a centred card. For an empty carousel ask GetCurrentCentreCard() itself, which gives
    // null.
    const ICard* Centre() const { return carousel->GetCurrentCentreCard()->BaseCard(); }

    // A deque keeps its elements in place as it grows at the end, so the pointers in cards stay
    // valid. Declared before screen, it also outlives the views that show the cards.
    std::deque<ItemCard> owned;
    std::vector<const ICard*> cards;
    Screen screen;
    CardCarousel* carousel;
};

TEST_F(Carousel, SortsAndScrollsByButtonsAndKeysAsFarAsTheEnds)
{
    carousel->PopulateCardList(cards);
    EXPECT_THAT(Row(), ElementsAre("Crucifix", "Dogs", "Garlic"));

    screen.Click("nextCard");
    screen.KeyDown(Qt::Key_Shift); // Only the right one jumps.
    screen.Press(Qt::Key_Right);
    screen.KeyUp(Qt::Key_Shift);
    screen.Advance(0.5);
    // The click and the key moved one place each, so Garlic is in the centre with two cards on
    // either side. At first Crucifix was, with none to its left.
    EXPECT_THAT(Row(), ElementsAre("Crucifix", "Dogs", "Garlic", "Knife", "Pistol"));
    EXPECT_TRUE(screen.Shows("For the rest of the combat"));
    screen.Screenshot("card_carousel");

    // An index past the end stops at the last card, Stake.
    carousel->SelectCard(99);
    screen.Advance(0.5);
    EXPECT_THAT(Row(), ElementsAre("Pistol", "Rifle", "Stake"));

    carousel->setProperty("inputBlocked", true);
    screen.Press(Qt::Key_Left);
    EXPECT_EQ(Centre(), cards.front());
}

TEST_F(Carousel, DrawsTheLeftSlotsThenTheRightOnesFromTheEdgesInAndTheMiddleOneLast)
{
    std::vector<QQuickItem*> slots;
    for (QQuickItem* child : carousel->childItems())
    {
        if (!Engine::FindAllBelow<CardTemplate>(child).empty())
            slots.push_back(child);
    }
    // Qt draws siblings by z, and those of equal z in the order of their creation.
    std::vector<std::pair<double, long>> painted;
    for (long created = 0; created < std::ssize(slots); ++created)
        painted.emplace_back(slots[created]->z(), created);
    std::ranges::sort(painted);
    std::vector<QQuickItem*> fromTheLeft = slots;
    std::ranges::sort(fromTheLeft, {}, [](QQuickItem* slot) { return slot->x(); });
    std::vector<long> order;
    // Turns each slot, in the order of painting, into its place from the left; 2 is the middle
    // one, painted last and so on top.
    for (const auto& [z, created] : painted)
        order.push_back(std::ranges::find(fromTheLeft, slots[created]) - fromTheLeft.begin());
    EXPECT_THAT(order, ElementsAre(0, 1, 4, 3, 2));
}

TEST_F(Carousel, CentresWhileBlockedAndSurvivesAnAbsentCard)
{
    carousel->setProperty("inputBlocked", true);
    carousel->PopulateCardList(cards, cards[3]);
    EXPECT_EQ(Centre(), cards[3]);

    // cards[5] is not in this list, so the centre falls back to the first card. With the sort
    // overridden that is Stake; sorted, it would be Rifle.
    carousel->PopulateCardList({cards[0], cards[1]}, cards[5], false, /*overrideSort=*/true);
    EXPECT_EQ(Centre(), cards[0]);

    carousel->PopulateCardList({});
    EXPECT_EQ(carousel->GetCurrentCentreCard(), nullptr);
}

TEST_F(Carousel, ANewListStopsTheOldScroll)
{
    carousel->PopulateCardList(cards);
    // The scroll to the last of seven cards is one frame old when the list shrinks to two. If it
    // ran on, it would move the centre away from Rifle, the first of the new list when sorted.
    carousel->SelectLastCard();
    screen.Step();

    carousel->PopulateCardList({cards[0], cards[1]});
    screen.Advance(0.5);

    EXPECT_EQ(Centre(), cards[1]);
    EXPECT_THAT(Row(), ElementsAre("Rifle", "Stake"));
}
}
}
