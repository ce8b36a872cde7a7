/*
 * Plays card actions through a scenario and checks the state they leave: event and item cards that
 * are used, discarded, revealed or kept after a peek. A test deals the cards it needs, plays an
 * action together with the answers the game will ask for, then reads hands, piles and card flags.
 * Where a rule depends on the save version, the same story runs on both sides of the change, which
 * pins the old outcome as well as the new.
 */
#include "actions/stories.h"

namespace Crovask::Tests
{
namespace
{
// The pile lists its newest card first.
Names EventDiscards(Scenario& game)
{
    return NamesOf(game, game.State().EventCards.Discard);
}

TEST(EventCard, IsRevealedResolvedAndDiscardedAndMayCostTheAction)
{
    Scenario game;
    const EventCardRef wind(game.Hunter(0).Give("Second Wind"));
    const int inquiry = game.Hunter(0).Give("Inquiry");

    // Played by day, this card takes effect and is discarded but leaves the hunter's action open.
    game.Play(InvokeEventCardAction(0, wind.ID, EventPlayTriggers::Day));
    EXPECT_TRUE(game.Hunter(0)->FatalDamagePrevented);
    EXPECT_TRUE(wind.GetCard(game.State()).Revealed);
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));

    // Inquiry asks for a city, so the target is handed over in the same play. Used as an action,
    // it finishes the hunter's actions.
    game.Play(InvokeEventCardAction(0, inquiry, EventPlayTriggers::AsAction),
              SelectEventCardCityTargetAction(0, {game.Node("Mill")}));
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
    EXPECT_THAT(EventDiscards(game), ElementsAre("Inquiry", "Second Wind"));
    EXPECT_THAT(game.Hunter(0)->Hand().EventCards, IsEmpty());
}

TEST(EventCard, SpoiltByAnEarlierOneOfTheSamePlayIsKeptSinceVersion13)
{
    for (const int version : {12, 13})
    {
        Scenario game({.SaveVersion = version, .Phase = TimePhase::Morvane});
        const int first = game.Morvane().Give("Henchman");
        const int second = game.Morvane().Give("Henchman");

        // The null id between the two is an empty place in the answer, and the second Henchman is
        // still reached behind it.
        game.Play(InvokeEventCardsAction(MorvaneSeat, {first, NullCardID, second}, EventPlayTriggers::Morvane));

        EXPECT_EQ(game.State().MorvaneAlly, EventCardRef(first));
        // The first Henchman has become the ally, which spoils the second. Version 12 still takes
        // it from the hand and shows no such notice; version 13 leaves it there and reports the
        // failure.
        EXPECT_EQ(game.Morvane().Has("Henchman"), version >= 13);
        EXPECT_EQ(game.View().ShowedNotice("invoke_event_cards_failure"), version >= 13);
    }
}

TEST(EventCard, FromAnotherHandIsRefused)
{
    Scenario game;
    // The card lies in the hand of seat 1, while seat 0 tries to play it.
    const int wind = game.Hunter(1).Give("Second Wind");
    EXPECT_THAT([&] { game.Play(InvokeEventCardAction(0, wind, EventPlayTriggers::Day)); },
                FailsWith("is not in the player's hand"));
}

TEST(EventCard, TakenBackFromTheDiscardsIsTreatedAsDrawnSinceVersion18)
{
    for (const int version : {17, 18})
    {
        Scenario game({.SaveVersion = version, .Phase = TimePhase::Morvane});
        const int whispers = game.Morvane().Give("Whispers");
        // Puts the card into the discards, where the next action has to find it.
        game.Play(DiscardEventCardAction(MorvaneSeat, {whispers}));

        game.Play(ReceiveMorvaneEventCardFromDiscardAction(MorvaneSeat, whispers));

        // In version 17 the card simply returns to the hand and Influence stays at 0. From 18 on
        // it takes effect at once, so it is not in the hand and Influence is 1.
        EXPECT_EQ(game.Morvane().Has("Whispers"), version < 18);
        EXPECT_EQ(game.State().Influence, version < 18 ? 0 : 1);
    }
}

TEST(ItemCard, AsAnActionUsesItAndIsNotRevealedByThePlay)
{
    Scenario game;
    const ItemCardRef dogs(game.Hunter(0).Give("Dogs"));
    // Used before a search, Dogs stays in the hand face down, and the hunter can still act.
    game.Play(InvokeItemCardAction(0, dogs.ID, ItemPlayTriggers::PreSearch));
    EXPECT_TRUE(game.Hunter(0).Has("Dogs"));
    EXPECT_FALSE(dogs.GetCard(game.State()).Revealed);
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));

    // Fast Horses is answered with a move by road, and the two together finish the hunter's
    // actions.
    const int horses = game.Hunter(0).Give("Fast Horses");
    game.Play(InvokeItemCardAction(0, horses, ItemPlayTriggers::AsAction),
              MoveByRoad(0, game.Node("Port"), game.Node("Cove"), false));
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}

TEST(ItemCard, MayGoToTheHandLimitOfAFightThatItRidesInto)
{
    Scenario game;
    game.Trail({"Mine", "Cove"});
    const int vampire = game.PlaceEncounter("Cove", "Fledgling");
    // Three Trinkets and the horses make four cards, one more than the hunter may keep.
    const int horses = game.Hunter(0).Holds("Trinket").Holds("Trinket").Holds("Trinket").Give("Fast Horses");

    // The answers follow the order of the questions: the move, the ambush in Cove, then the
    // discard. The horses are still in the hand at that point, although they are the card being
    // used, so they can be the one given up.
    game.Play(InvokeItemCardAction(0, horses, ItemPlayTriggers::AsAction),
              MoveByRoad(0, game.Node("Port"), game.Node("Cove"), false), Ambush(game, "Cove", 0, {vampire}),
              DiscardItemCardAction(0, {horses}));

    EXPECT_TRUE(game.State().CombatState.InCombat);
    EXPECT_FALSE(game.Hunter(0).Has("Fast Horses"));
}

TEST(ItemCard, CannotBeNamedTwiceInOneAnswer)
{
    Scenario game;
    const int dogs = game.Hunter(0).Give("Dogs");
    // Only one Dogs is held, and its id stands in the answer twice. The whole answer is refused,
    // not just the repeat.
    const InvokeItemCardsAction twice(0, {dogs, dogs}, ItemPlayTriggers::PreSearch);

    EXPECT_THAT([&] { game.Play(Search(game, 0), twice); }, FailsWith("is not what was offered"));
}

TEST(Discard, PilesCardsInOrderWithOnlyItemsFaceUp)
{
    Scenario game;
    const ItemCardRef dogs(game.Hunter(0).Give("Dogs"));
    const int pistol = game.Hunter(0).Give("Pistol");
    const EventCardRef keepsake(game.Hunter(0).Give("Keepsake"));

    // A null id and an empty list are both valid answers that discard nothing.
    game.Play(DiscardItemCardAction(0, {NullCardID})).Play(DiscardEventCardAction(0, {}));
    EXPECT_TRUE(game.Hunter(0).Has("Dogs"));

    game.Play(DiscardItemCardAction(0, {dogs.ID, pistol})).Play(DiscardEventCardAction(0, {keepsake.ID}));
    // Dogs is named first and so ends up under Pistol, as each discard goes to the front.
    EXPECT_THAT(NamesOf(game, game.State().ItemCards.Discard), ElementsAre("Pistol", "Dogs"));
    EXPECT_TRUE(dogs.GetCard(game.State()).Revealed);
    EXPECT_FALSE(keepsake.GetCard(game.State()).Revealed);
}

TEST(Discard, OfACardNotHeldIsSkippedOnlyBeforeVersion8)
{
    // Names a Pistol the hunter was not given and a Dogs that she holds in a single discard. In
    // version 7 the stray is skipped and Dogs still goes, as the check inside confirms; in version
    // 8 the play throws before that check is reached.
    const auto discardStrayAndHeld = [](int version) {
        Scenario game({.SaveVersion = version});
        game.Play(DiscardItemCardAction(0, {game.Card("Pistol").ID, game.Hunter(0).Give("Dogs")}));
        EXPECT_FALSE(game.Hunter(0).Has("Dogs"));
    };
    discardStrayAndHeld(7);
    EXPECT_THAT([&] { discardStrayAndHeld(8); }, FailsWith("Failed to find the ItemCardRef with id"));
}

TEST(Discard, ByMorvaneTurnsTheHuntersCardFaceUp)
{
    Scenario game;
    const EventCardRef keepsake(game.Hunter(1).Give("Keepsake"));
    const int dogs = game.Hunter(1).Give("Dogs");

    // The last argument tells the kinds of card apart: true for the event card, false for the
    // item.
    game.Play(MorvaneDiscardHunterCardAction(MorvaneSeat, 1, keepsake.ID, true));
    game.Play(MorvaneDiscardHunterCardAction(MorvaneSeat, 1, dogs, false));

    EXPECT_THAT(EventDiscards(game), ElementsAre("Keepsake"));
    EXPECT_TRUE(keepsake.GetCard(game.State()).Revealed);
    EXPECT_FALSE(game.Hunter(1).Has("Dogs"));
}

TEST(Reveal, LastsOnlyUpToVersion20)
{
    for (const int version : {20, 21})
    {
        Scenario game({.SaveVersion = version});
        const ItemCardRef pistol(game.Hunter(0).Give("Pistol"));

        game.Play(RevealItemCardsAction(0, MorvaneSeat, {pistol.ID}));
        // With only a null id there is no card to show, and that brings the notice checked below.
        game.Play(RevealEventCardsAction(0, MorvaneSeat, {NullCardID}));

        // Just one of the two flags is set: Revealed in version 20, TemporarilyRevealed in version
        // 21.
        EXPECT_EQ(pistol.GetCard(game.State()).Revealed, version <= 20);
        EXPECT_EQ(pistol.GetCard(game.State()).TemporarilyRevealed, version > 20);
        EXPECT_TRUE(game.View().ShowedNotice("ui_no_cards_revealed"));
    }
}

TEST(Reveal, AWeakenedHuntersNewChoiceHidesTheOldOne)
{
    Scenario game;
    game.Hunter(0).Bitten();
    const ItemCardRef pistol(game.Hunter(0).Give("Pistol"));
    const ItemCardRef dogs(game.Hunter(0).Give("Dogs"));
    const ItemCardRef notHers(game.Card("Sabre").ID);

    game.Play(SetHunterRevealedCardsAction(0, {pistol.ID}, {}));
    // A new choice replaces the old one instead of adding to it, so Pistol is hidden as Dogs is
    // shown. Sabre is not in her hand, and naming it neither reveals it nor makes the action fail.
    game.Play(SetHunterRevealedCardsAction(0, {dogs.ID, notHers.ID}, {}));

    EXPECT_FALSE(pistol.GetCard(game.State()).Revealed);
    EXPECT_TRUE(dogs.GetCard(game.State()).Revealed);
    EXPECT_FALSE(notHers.GetCard(game.State()).Revealed);
}

TEST(KeepPeeked, DiscardsTheOthersFaceUpAndMindsTheLimitSinceVersion18)
{
    for (const int version : {17, 18})
    {
        SCOPED_TRACE(version);
        Scenario game({.SaveVersion = version});
        // Three Trinkets already fill the hand, so keeping the Pistol brings it to four.
        const int trinket = game.Hunter(0).Holds("Trinket").Holds("Trinket").Give("Trinket");
        const int pistol = game.PutOnTopOfDeck("Pistol");
        // Sabre is the other card peeked at, the one that is not kept and must end face up in the
        // discards.
        const ItemCardRef sabre(game.PutOnTopOfDeck("Sabre"));

        game.Play(InvokeEventCardAction(0, game.Hunter(0).Give("Lucky Find"), EventPlayTriggers::Day),
                  KeepPeekedItemCardAction(0, pistol, true, true));
        // Only from version 18 on does the game ask for a discard here. Giving up a Trinket takes
        // the hand from four back to three, while version 17 stays at four.
        if (version >= 18)
            game.Answer(DiscardItemCardAction(0, {trinket}));

        EXPECT_TRUE(game.Hunter(0).Has("Pistol"));
        EXPECT_EQ(game.Hunter(0)->Hand().ItemCards.size(), version >= 18 ? 3U : 4U);
        EXPECT_TRUE(game.State().ItemCards.Discard.Contains(sabre));
        EXPECT_TRUE(sabre.GetCard(game.State()).Revealed);
        EXPECT_THAT(game.Hunter(0)->PeekedCards, IsEmpty());
    }
}

TEST(KeepPeeked, ACardThatWasNotPeekedAtIsRefused)
{
    Scenario game;
    // Nothing has been peeked at in this new game, so there is no card that could be kept.
    EXPECT_THAT([&] { game.Play(KeepPeekedEventCardAction(0, game.Card("Guide").ID, false, false)); },
                FailsWith("is not among the peeked cards"));
}
}
}
