/*
 * Answers the questions that come up in a fight, for Morvane and for the hunters. Card choices go
 * by the highest heuristic against the opponent, and choices to flee, join or call off go by
 * reachable roads or by health. Each method only reads the state and hands exactly one action to
 * `Answer`.
 */
#include "actions/replies/combat_replies.h"
#include "ai/ai_delegate.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/navigation.h"
#include "ai/decisions/strength.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
Task<> AIDelegate::MorvaneChooseCombatCardAndTarget(GameState& state, GameController& controller)
{
    // Gives the card together with its score, so that hunters can be compared by the score and the
    // card read afterwards.
    const auto bestCardAgainst = [&](const Player* hunter) {
        return MaxPlusT(state.CombatState.MorvaneCombatHand, [&](MorvaneCombatCardRef card) {
            return card.Data(state).GetHeuristic(state.MorvanePlayer(), *hunter, state, controller);
        });
    };
    // Morvane takes on the hunter against whom his best card scores highest. If his best scores
    // are 3 against one and 5 against another, he engages the second with the card that scored 5.
    const Player* engaged =
        MaxT(state.CombatState.Hunters(), [&](const Player* hunter) { return bestCardAgainst(hunter).second; });
    return Answer(controller,
                  MorvaneSelectCombatOptionsAction(MorvaneSeat, engaged->Seat, bestCardAgainst(engaged).first.ID));
}

Task<> AIDelegate::MorvaneChoosePlottingCard(GameState& state, GameController& controller)
{
    // No weighing here: the first card of the deck is taken as it lies.
    const MorvaneCombatCardRef top = state.MorvaneCombatCards.Deck.Cards.at(0);
    return Answer(controller, PlottingSelectCardAction(MorvaneSeat, top.ID));
}

Task<> AIDelegate::MorvaneChooseEscapeAsBat(bool canMove, GameState& state, GameController& controller)
{
    // `canMove` is tested first, so the roads are searched only when moving is allowed. Without a
    // node to flee to, the answer is no.
    const bool escapes =
        canMove &&
        !MorvaneBuildPossibleNodes(ConnectionType::Road, GameConfig::ESCAPE_AS_BAT_MOVEMENT, true, state).empty();
    return Answer(controller, EscapeAsBatChoiceAction(MorvaneSeat, escapes));
}

Task<> AIDelegate::MorvaneChooseFogSkipCombat(GameState& state, GameController& controller)
{
    // The hunters in the fight are measured together, by the sum of their health against Morvane's
    // alone.
    int huntersHealth = 0;
    for (const Player* hunter : state.CombatState.Hunters())
        huntersHealth += hunter->Health();
    return Answer(controller,
                  CancelCombatAction(MorvaneSeat, IsOutmatched(huntersHealth, state.MorvanePlayer().Health())));
}

Task<> AIDelegate::HunterChooseCombatCard(int seat, GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(seat);
    const ItemCardRef best = MaxT(state.CombatState.HunterPlayableCards.At(&hunter), [&](ItemCardRef card) {
        // A card without combat data scores 0 and stays in the running, so it can still be chosen
        // when nothing scores higher.
        const ItemCombatCardData* data = card.Data(state).AsCombatCard();
        return data ? data->GetHeuristic(hunter, state.MorvanePlayer(), state, controller) : 0.0F;
    });
    return Answer(controller, HunterSelectCombatCardAction(seat, best.ID));
}

Task<> AIDelegate::HunterChoiceDelay(int seat, bool toEnterCombat, GameState& state, GameController& controller)
{
    if (!toEnterCombat)
        return Answer(controller, BecomeDelayedAction(seat));

    const Player& hunter = state.HunterAt(seat);
    // Exactly half is not enough: with a starting health of 8, a hunter joins at 5 but not at 4.
    // Declining is answered with `NoSeat`.
    const bool joins = hunter.Health() > hunter.StartingHealth() / 2;
    return Answer(controller, BecomeDelayedJoinCombatAction(joins ? seat : NoSeat));
}

Task<> AIDelegate::ChooseCombatCardEffectTargets(int seat, int maxSelection,
                                                 const std::vector<Player*>& playersInCombat,
                                                 GameController& controller)
{
    // Morvane is filtered out before the limit is applied, so he never uses up one of the places.
    // With fewer hunters than the limit, all of them are named.
    const Seats hunters = Select(Where(playersInCombat, &Player::IsHunter), &Player::Seat);
    return Answer(controller, SelectCombatCardEffectTargetAction(seat, FirstFew(hunters, maxSelection)));
}
}
