/*
 * Carries out the moves that the card cases are written in. The constructor lays out one fixed
 * opening, and the larger steps, such as Search, Ambush, Mature and Fight, put people and cards in
 * place before they start the action that depends on them. After that the cases answer the game's
 * questions through Choose, Engage and Round, and read the outcome from the state. The place names
 * are fixed, so the steps count on the trail that the constructor lays.
 */
#include "content/every_card/card_table.h"

#include "cards/definitions/combat_card_data.h"
#include "cards/definitions/event_card_data.h"
#include "controller/combat/combat_flow.h"
#include "state/hideout.h"
#include "support/test_folders.h"

namespace Crovask::Tests
{
namespace
{
// Finds the first card of that name among those on offer. The check must come before the ID is
// read, because the end of the list has no card.
int IdNamed(const auto& cards, std::string_view name, const GameState& state)
{
    const auto found = std::ranges::find_if(cards, [&](auto card) { return card.Data(state).Name == name; });
    Require(found != cards.end(), "{} cannot be chosen now", name);
    return found->ID;
}

// Gathers everyone who stands where Morvane does, then starts the combat with them. The place
// comes from his location alone, so he has to be in Metz when Fight is called.
Task<> FightInMetz(GameState& state, GameController& controller)
{
    for (Player& player : state.Players)
    {
        if (player.Location == state.MorvanePlayer().Location)
            state.AddPlayerToCombatState(player, controller.SaveVersion());
    }
    return RunCombat(state, controller);
}
}

CardTable::CardTable()
    : Scenario({.Rules = {.PowerCardsConfig = AdvancedRules::PowerCards::All, .FreePlacement = false},
                .Content = AssetFolder() / "rules"})
{
    // With empty hands, results that depend on what a hunter holds come only from what a case
    // hands out.
    for (int seat = 0; seat < HunterCount; ++seat)
        Hunter(seat).EmptyHanded();
    Hunter(Lord).StartsAt("Paris");
    Trail({"Metz", "Stuttgart", "Kassel", "Bremen", "North Sea", "London"});
}

// Deals the card as it builds the action, so each call changes the game even if the action is not
// played. Character is used because the seat may be Morvane's.
InvokeEventCardAction CardTable::Event(int seat, std::string_view card, When trigger)
{
    return {seat, Character(*this, seat).Give(card), trigger};
}

void CardTable::ExpectUsable(const InvokeEventCardAction& play) const
{
    const EventCardRef card(play.EventCardID);
    EXPECT_TRUE(card.IsUsable(State().PlayerAt(play.PlayerIdx), State(), Controller(), play.PlayTriggers));
}

// Choice 0 keeps the ally; UseOnce answers 1 to the same question.
void CardTable::Recruit(int seat, std::string_view card)
{
    Play(Event(seat, card, When::Immediately), SelectCardResolveEffectAction{seat, 0});
}

// Reads the starting point at the moment of the call, so Lord must be put in place first, as
// Ambush does.
MoveByRoad CardTable::Ride(std::string_view to, bool asAction)
{
    return {Lord, Hunter(Lord)->Location->ID, Node(to), asAction};
}

void CardTable::MorvaneMovesOn()
{
    AdvanceTo(TimePhase::Morvane);
    // The first encounter in hand goes with the move, so his hand must not be empty.
    const CardRef encounter = Morvane()->MorvaneHand().EncounterCards.front();
    Play(MorvaneMoveByRoad{MorvaneSeat, Node("Metz"), Node("Dijon"), encounter, true});
}

void CardTable::Search(std::string_view encounter)
{
    Hunter(Lord).StartsAt("Kassel");
    PlaceEncounter("Kassel", encounter);
    Play(SearchAction{Lord, Node("Kassel")});
}

void CardTable::Ambush(std::string_view encounter)
{
    Hunter(Lord).StartsAt("Antwerp");
    const int card = PlaceEncounter("Kassel", encounter);
    Play(Ride("Kassel"), InvokeEncounterCardsAction{MorvaneSeat, {card}, Card("Kassel").ID, {Lord}, false, true});
}

int CardTable::Mature(std::string_view encounter)
{
    const int card = PlaceEncounter("London", encounter);
    MorvaneMovesOn();
    return card;
}

void CardTable::Arm(std::vector<std::string> cards)
{
    // Five cards out of six, of which each kind has at least two, include every kind.
    std::vector<int> kinds;
    // Deals the names out in turn: three names give two of each, two give three of each. A fourth
    // would leave some kinds with a single card. The list must not be empty, as its size is the
    // divisor.
    for (std::size_t i = 0; i < 6; ++i)
        kinds.push_back(Card(cards[i % cards.size()]).ID);
    Arrange([kinds](GameState& state) {
        MorvaneCombatCardCollection& pile = state.MorvaneCombatCards;
        // Only the deck is replaced, so cases arm him before the combat begins.
        pile.Deck.Cards.clear();
        for (const int kind : kinds)
            pile.Deck.AddToBack(pile.CreateCard(pile.RefTo(kind).Data(state)));
    });
}

void CardTable::Fight(std::vector<std::string> morvanesCards)
{
    Arm(std::move(morvanesCards));
    Hunter(Lord).StartsAt("Metz");
    Run(FightInMetz);
}

void CardTable::Choose(int hunter, std::string_view card)
{
    // The playable cards are kept by the player's address, so the lookup needs the very player in
    // the state.
    const auto& playable = State().CombatState.HunterPlayableCards.At(&State().PlayerAt(hunter));
    Answer(HunterSelectCombatCardAction{hunter, IdNamed(playable, card, State())});
}

void CardTable::Engage(std::string_view morvanes)
{
    const int card = IdNamed(State().CombatState.MorvaneCombatHand, morvanes, State());
    Answer(MorvaneSelectCombatOptionsAction{MorvaneSeat, Lord, card});
}

void CardTable::Round(std::string_view hunters, std::string_view morvanes)
{
    // The hunter answers before Morvane. With a second hunter in the fight, cases call Choose for
    // each and then Engage.
    Choose(Lord, hunters);
    Engage(morvanes);
}

int CardTable::Wounds(int seat) const
{
    return State().PlayerAt(seat).StartingHealth() - State().PlayerAt(seat).Health();
}

std::vector<int> CardTable::Revealed() const
{
    std::vector<int> spaces;
    for (std::size_t i = 0; i < State().LocationTrail.size(); ++i)
    {
        if (State().LocationTrail[i]->IsLocationCardRevealed())
            spaces.push_back(static_cast<int>(i) + 1);
    }
    return spaces;
}

const std::vector<EncounterCardRef>& CardTable::EncountersAt(std::string_view location) const
{
    // Refers to the hideout's own list, which lasts only as long as the hideout.
    const HideoutPtr hideout = State().TryGetHideout(Card(location).ID);
    Require(hideout != nullptr, "{} is not on the trail", location);
    return hideout->EncounterCards;
}

int CardTable::Tokens(TokenType type) const
{
    int count = 0;
    // Tokens are kept by seat, so the total has to go through all of them.
    for (int seat = 0; seat < SeatCount; ++seat)
    {
        for (const TokenPtr& token : State().BlockingManager.PlacedBlockers(seat))
            count += token->Type() == type;
    }
    return count;
}
}
