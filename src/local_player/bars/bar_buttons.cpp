/*
 * Four constant tables tie the name of a button to the test that allows it and the coroutine that
 * carries it out. The small functions ahead of them bring rules with different parameters into the
 * one function pointer type that a table entry takes. No state is kept here: the tests get the
 * player, the state and the controller with each call.
 */
#include "local_player/bars/bar_buttons.h"

#include "controller/flow/revealed_cards.h"
#include "local_player/hunter/hunter_turn.h"
#include "local_player/hunter/trade_prompts.h"
#include "local_player/morvane/morvane_turn.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
/// A permission of the state that needs nothing but the player.
template <bool (GameState::*Rule)(const Player&) const>
bool If(const Player& player, const GameState& state, const GameController&)
{
    return (state.*Rule)(player);
}

// For rules with a second parameter. It is fixed to false, so the rule's own check of the phase
// stays in force.
template <bool (GameState::*Rule)(const Player&, bool ignorePhaseCheck) const>
bool IfNow(const Player& player, const GameState& state, const GameController&)
{
    return (state.*Rule)(player, false);
}

// Leads from bar to bar hang on no rule of the game, but an entry still needs a test to call.
bool Always(const Player&, const GameState&, const GameController&)
{
    return true;
}

bool IfHasSpecialAction(const Player& hunter, const GameState& state, const GameController& controller)
{
    return state.CanHunterUseSpecialAction(hunter, controller);
}

bool IfWeakened(const Player& hunter, const GameState&, const GameController&)
{
    return MayChangeShownCards(hunter);
}

bool IfMorvaneHasCards(const Player&, const GameState& state, const GameController& controller)
{
    return state.CanMorvaneUseCards(controller);
}

// The connection type is a template argument because a plain function pointer cannot carry a
// captured value. `TravelBy<ConnectionType::Sea>` is thus a function of its own that hands Sea to
// MoveActionButton.
template <ConnectionType Type>
Task<> TravelBy(PlayerContext& context)
{
    return MoveActionButton(context, Type);
}
}

std::span<const BarButton> HunterButtons()
{
    // Static, so that the array outlives the call and the span that is returned stays valid.
    static constexpr BarButton buttons[]{
        {"move", IfNow<&GameState::CanPlayerMove>, nullptr},
        {"pass", If<&GameState::CanPlayerPass>, PassButton},
        {"ticket", If<&GameState::CanHunterReserveRailTicket>, ReserveTicketButton},
        {"rest", If<&GameState::CanHunterRest>, RestButton},
        {"search", If<&GameState::CanHunterSearch>, SearchButton},
        {"special", IfHasSpecialAction, SpecialButton},
        {"supply", If<&GameState::CanHunterSupply>, SupplyButton},
        {"trade", If<&GameState::CanHunterTrade>, TradeButton},
        {"reveal", IfWeakened, WeakenedHunterSetRevealedCardsButton},
    };
    return buttons;
}

std::span<const BarButton> TravelButtons()
{
    static constexpr BarButton buttons[]{
        {"road", IfNow<&GameState::CanPlayerMoveByRoad>, TravelBy<ConnectionType::Road>},
        {"rail", If<&GameState::CanPlayerMoveByRail>, TravelBy<ConnectionType::RailWhite>},
        {"sea", IfNow<&GameState::CanPlayerMoveBySea>, TravelBy<ConnectionType::Sea>},
        {"back", Always, nullptr},
    };
    return buttons;
}

std::span<const BarButton> MorvaneButtons()
{
    static constexpr BarButton buttons[]{
        {"prowl", IfNow<&GameState::CanPlayerMove>, MorvaneMoveButton},
        {"cards", IfMorvaneHasCards, MorvaneSpecialButton},
        {"finish", If<&GameState::PlayerFinishedActions>, MorvaneFinishButton},
    };
    return buttons;
}

std::span<const BarButton> AsideButtons()
{
    static constexpr BarButton buttons[]{{"return", Always, nullptr}};
    return buttons;
}
}
