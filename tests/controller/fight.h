/*
 * Sets up a combat at Mill for the tests and gives them short calls for its steps. The constructor
 * fixes Morvane's deck and places everyone, Begin advances to the first question, and then Choose
 * comes before Engage in each round.
 */
#pragma once

#include "actions/replies/combat_replies.h"
#include "cards/definitions/combat_card_data.h"
#include "content/game_content.h"
#include "state/sequences.h"
#include "support/scenario.h"

namespace Crovask::Tests
{
/// Hunters who stand with Morvane as Dusk falls. His combat deck is all one card, so the test knows what he holds.
class Fight : public Scenario
{
public:
    Fight(std::string_view morvaneCard, const Seats& hunters = {0}, ScenarioOptions options = {})
        : Scenario(std::move(options))
    {
        // The usual deck must go first, or its cards would mix with the seven copies.
        Arrange([](GameState& state) { state.MorvaneCombatCards.Deck.Cards.clear(); });
        for (int copy = 0; copy < 7; ++copy)
        {
            Arrange([&data = Content().Get<MorvaneCombatCardData>(morvaneCard)](GameState& state) {
                state.MorvaneCombatCards.Deck.AddToBack(state.MorvaneCombatCards.CreateCard(data));
            });
        }
        Morvane().StartsAt("Mill");
        for (const int seat : hunters)
            Hunter(seat).StartsAt("Mill");
    }

    CombatState& Combat() const { return State().CombatState; }
    // Aims for Night, but the combat comes before it, so the game halts at the first question
    // there.
    Scenario& Begin() { return AdvanceTo(TimePhase::Night); }
    Scenario& Choose(int seat, std::string_view card)
    {
        return Answer(HunterSelectCombatCardAction{seat, IdOf(seat, card)});
    }

    Scenario& Engage(int seat)
    {
        // His cards are all alike, so the first will do.
        return Answer(MorvaneSelectCombatOptionsAction{MorvaneSeat, seat, Combat().MorvaneCombatHand.at(0).ID});
    }

    // Chooses for hunter 0 only; any other hunter in the fight must have chosen before this call.
    void Round(std::string_view card)
    {
        Choose(0, card);
        Engage(0);
    }

private:
    int IdOf(int seat, std::string_view name)
    {
        return First(Combat().HunterCombatHands.At(&*Hunter(seat)),
                     [&](ItemCardRef card) { return card.Data(State()).Name == name; })
            .ID;
    }
};
}
