// Cards that ask something are played by people on a shared device, who agree to everything. The rules refuse an answer
// that was not on offer, and a question that cannot be answered leaves the table stuck.

#include "local_player/prompts/prompt_table.h"
#include "runtime/enum.h"

namespace Crovask::Tests
{
namespace
{
// How the card comes into play. This decides the phase, the seat and the action with which the
// test sets it off.
enum class Use
{
    HunterPlays,
    MorvanePlays,
    HunterDraws,
    MorvaneDraws,
    Found,
    Matures,
};

using CardUse = std::pair<Use, const char*>;

class CardThatAsks : public testing::TestWithParam<CardUse>
{};

// Lays out items, bites, an encounter, a storm and discarded events, so that the questions of the
// cards find something to choose from. It has to run before the card is played.
void Furnish(Scenario& game)
{
    game.Hunter(0).Holds("Knife").Holds("Crucifix").Holds("Express").Holds("Heroic Leap");
    game.Hunter(1).StartsAt("Paris").Holds("Rifle").Holds("Heavenly Host").Bitten();
    game.Hunter(2).StartsAt("Lincoln").Holds("Garlic");
    game.PlaceEncounter("Stuttgart", "New Vampire");
    game.PlaceToken(TokenType::Storm, "North Sea");
    game.Arrange([&](GameState& state) {
        for (const char* name : {"Oswin Smith", "Wild Horses"})
        {
            const EventCardRef card(game.Card(name).ID);
            // The card leaves the deck before it is discarded, or it would lie in both piles.
            state.EventCards.Deck.Remove(card);
            state.EventCards.DiscardToFront(card);
            card.GetCard(state).Reveal();
        }
    });
}

TEST_P(CardThatAsks, IsPlayedToItsEnd)
{
    const auto [use, card] = GetParam();
    // Cards that Morvane plays and encounters that mature need his phase. The others start by day,
    // including the one that he draws.
    const bool hisTurn = use == Use::MorvanePlays || use == Use::Matures;
    PromptTable table({.Phase = hisTurn ? TimePhase::Morvane : TimePhase::Day});
    Scenario& game = table.Game;
    Furnish(game);

    ActionPtr action;
    if (use == Use::Found)
    {
        game.Hunter(0).StartsAt("Kassel");
        game.PlaceEncounter("Kassel", card);
        game.State().LocationTrail[2]->GetLocationCard().Reveal();
        action = std::make_shared<SearchAction>(0, game.Node("Kassel"));
    }
    else if (use == Use::Matures)
    {
        // The encounter is placed before the move, and the question comes out of the move itself.
        game.PlaceEncounter("London", card);
        action =
            std::make_shared<MorvaneMoveByRoad>(MorvaneSeat, game.Node("Metz"), game.Node("Dijon"), std::nullopt, true);
    }
    else
    {
        // HunterDraws, for example, gives seat 0 with the trigger Immediately, and MorvanePlays
        // gives Morvane's seat with his own trigger.
        const int seat = use == Use::HunterPlays || use == Use::HunterDraws ? 0 : MorvaneSeat;
        const EventPlayTriggers trigger = use == Use::HunterPlays    ? EventPlayTriggers::Day
                                          : use == Use::MorvanePlays ? EventPlayTriggers::Morvane
                                                                     : EventPlayTriggers::Immediately;
        action = std::make_shared<InvokeEventCardAction>(seat, Character(game, seat).Give(card), trigger);
    }

    table.Begin();
    // Counted after the table has begun and before the action runs, so that the set-up does not
    // add to it.
    const auto logged = game.Logged<IGameAction>().size();
    // A drawn card is played where the draw asks for it, not as anybody's turn.
    const bool drawn = use == Use::HunterDraws || use == Use::MorvaneDraws;
    table.Run([&](GameState&, GameController& controller) {
        if (drawn)
            return controller.Road().Perform(action);
        // The queued action is not awaited on its own. The task returned below carries the
        // processing.
        controller.EnqueueAction(action).Forget();
        return controller.ProcessActionImmediate();
    });
    table.PlayAlong();

    // The action itself may add one entry, so only a second one shows that a question was
    // answered: from 5 entries, 6 are not enough and 7 are.
    EXPECT_GT(game.Logged<IGameAction>().size(), logged + 1) << "nothing was asked";
}

std::vector<CardUse> CardsThatAsk()
{
    std::vector<CardUse> uses;
    const auto add = [&](Use use, std::initializer_list<const char*> cards) {
        for (const char* card : cards)
            uses.emplace_back(use, card);
    };
    add(Use::HunterPlays, {"Behind the Veil", "Blood Transfusion", "Consecrated Ground", "Good Luck", "Money Trail",
                           "Surprising Return"});
    add(Use::MorvanePlays, {"Hidden Schemes", "Summon Storms", "Vampiric Influence"});
    add(Use::HunterDraws, {"Lucky Find"});
    add(Use::MorvaneDraws, {"Great Wolf"});
    add(Use::Found, {"Wolves", "Thrall Mob", "Saboteur", "Desecrated Soil"});
    add(Use::Matures, {"Bats", "Hoax", "Unnatural Fog"});
    return uses;
}

INSTANTIATE_TEST_SUITE_P(Prompts, CardThatAsks, testing::ValuesIn(CardsThatAsk()), [](const auto& test) {
    std::string name = std::string(EnumName(test.param.first)) + test.param.second;
    // GoogleTest takes no spaces in test names, so "Good Luck" played by a hunter becomes
    // HunterPlaysGoodLuck. The use in front also keeps a card apart if it is listed under two
    // uses.
    std::erase(name, ' ');
    return name;
});
}
}
