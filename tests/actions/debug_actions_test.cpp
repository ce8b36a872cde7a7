/*
 * Checks the actions that edit a running game for debugging: cards pulled from and put back into
 * the item deck, tracks shifted, and option flags switched.
 */
#include "actions/stories.h"

namespace Crovask::Tests
{
namespace
{
TEST(DebugEdits, TakeCardsOutOfPlayAndReturnThemToEitherEndOfTheDeck)
{
    Scenario game;
    const CardRef pistol = game.Card("Pistol");
    const CardRef sabre = game.Card("Sabre");
    const CardRef dogs = game.Card("Dogs");
    const ItemCardCollection& items = game.State().ItemCards;

    game.Play(UpdateItemCardCollectionAction({}, {pistol, sabre}));
    // The flag beside a returned card picks the end of the deck: true puts the pistol at the
    // front, false the sabre at the back.
    game.Play(UpdateItemCardCollectionAction({{pistol, true}, {sabre, false}}, {dogs}));

    EXPECT_EQ(items.Deck.Cards.front(), pistol);
    EXPECT_EQ(items.Deck.Cards.back(), sabre);
    EXPECT_THAT(items.Removed.Cards, ElementsAre(dogs));
    EXPECT_THAT([&] { game.Play(UpdateItemCardCollectionAction({}, {dogs})); }, FailsWith("is not in the deck"));
}

TEST(DebugEdits, MoveTheTracksAndSwitchOptions)
{
    using Options = PlayerDebugging::Options;
    Scenario game;

    // Each influence value is a change, not a new total: 5 and then -2 leave 3. Despair ends at
    // its maximum.
    game.Play(UpdateInfluenceAction(5)).Play(UpdateInfluenceAction(-2)).Play(UpdateDespairAction(9));
    game.Play(
        UpdatePlayerDebuggingOptionsAction(Options::MorvaneAlwaysVisible | Options::HunterReceivesFullDamage, true));
    game.Play(UpdatePlayerDebuggingOptionsAction(Options::MorvaneAlwaysVisible, false));

    EXPECT_EQ(game.State().Influence, 3);
    EXPECT_EQ(game.State().Despair, GameConfig::MAX_DESPAIR);
    EXPECT_FALSE(game.State().Config.DebugConfig.PlayerDebug.MorvaneAlwaysVisible());
    EXPECT_TRUE(game.State().Config.DebugConfig.PlayerDebug.HunterReceivesFullDamage());
}
}
}
