/*
 * Holds the turn actions that a data file can name as strategies. CanExecute asks the rules
 * whether the action is open to the player, and Execute carries it out, either by answering with
 * an action or by passing the choice on to AIDelegate. No strategy here keeps anything from one
 * call to the other, so Execute works out its card or destination afresh. Types() ties each name
 * to its class.
 */
#include "actions/encounters/search_actions.h"
#include "actions/turn/supply_action.h"
#include "actions/turn/turn_actions.h"
#include "ai/ai_debug.h"
#include "ai/ai_delegate.h"
#include "ai/chat/ai_events.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/navigation.h"
#include "ai/decisions/power_cards.h"
#include "ai/framework/required_member.h"
#include "ai/framework/strategy.h"
#include "runtime/log.h"
#include "state/game_state.h"

namespace Crovask::Core::AI
{
namespace
{
using PowerCards = AdvancedRules::PowerCards;

/// A hunter closes in, and Morvane gets away.
class Move final : public Strategy
{
    bool CanExecute(const Player& player, const GameState& state, const GameController&) const override
    {
        return state.CanPlayerMove(player);
    }

    Task<> Execute(int seat, GameState& state, GameController& controller) const override
    {
        // One strategy serves both sides, so the seat decides which chooser runs.
        if (seat == MorvaneSeat)
            return AIDelegate::ChooseMorvaneMoveLocation(state, controller);
        return AIDelegate::HunterChooseMoveLocation(seat, -1, true, {}, state, controller);
    }
};

/// Heads for one place, by road and sea.
class MoveToSpecificLocation final : public Strategy
{
    bool CanExecute(const Player& player, const GameState& state, const GameController&) const override
    {
        // Permission to move is not enough, because Execute needs at least one place to choose
        // from.
        return state.CanPlayerMove(player) && !Candidates(player, state).empty();
    }

    Task<> Execute(int seat, GameState& state, GameController& controller) const override
    {
        Player& player = state.PlayerAt(seat);
        AIEvents::RequestDisplayChatMessageForPlayerWithContext(player, ChatContext::ActionMove);

        const CVKNode* target = state.Pathfinding.GetNodeFromMetaData(_targetLocation);
        // The target is authored in data, while the node belongs to the map being played, so the
        // lookup can come back empty.
        Require(target != nullptr, "{} is not on this map", _targetLocation->Name);
        const CVKNode* closest = NearestNode(Candidates(player, state), *target, player, state);
        if (!closest)
            AIDebug::FailUnanswered("MoveToSpecificLocation", "No node returned from GetClosestNodeTo");

        if (player.IsHunter())
            return Answer(controller, HunterMoveTo(*closest, player, true));
        // With a hunter already at the destination he moves without placing an encounter there,
        // and the chooser is not asked.
        const bool isWatched = state.AreAnyHuntersAtLocation(closest->MetaData);
        const auto encounter = isWatched ? std::nullopt : AIDelegate::ChooseEncounterCard(state);
        return Answer(controller, MorvaneMoveTo(*closest, encounter, true, state));
    }

    void Describe(Archive& archive) override
    {
        Strategy::Describe(archive);
        DescribeRequired(archive, "TargetLocation", _targetLocation);
    }

    static NodeList Candidates(const Player& player, const GameState& state)
    {
        const int reach = player.PathFinder.MaxMoves();
        // When the road is barred the search still runs, but with a limit of 0. With a reach of 2
        // and only the sea open, the limits are 0 by road and 2 by sea.
        NodeList nodes =
            ReachableNodes(player, state.CanPlayerMoveByRoad(player) ? reach : 0, ConnectionType::Road, state);
        // Sea nodes are added to the road nodes. A place found both ways appears twice, which does
        // not change which one is nearest.
        if (state.CanPlayerMoveBySea(player))
            std::ranges::copy(ReachableNodes(player, reach, ConnectionType::Sea, state), std::back_inserter(nodes));
        return nodes;
    }

    // Null only until Describe has run, which refuses a null target; Execute reads its name
    // without a check.
    const LocationData* _targetLocation = nullptr;
};

/// An action of a hunter that leaves nothing more to decide, and the rule that allows it.
template <class Action, bool (GameState::*IsAllowed)(const Player&) const>
class HunterAction final : public Strategy
{
    bool CanExecute(const Player& player, const GameState& state, const GameController&) const override
    {
        // The side is tested first, so the rule is asked only about hunters.
        return player.IsHunter() && (state.*IsAllowed)(player);
    }

    Task<> Execute(int seat, GameState& state, GameController& controller) const override
    {
        // The action's constructor decides what it is given: one that takes two ints gets the seat
        // and the ID of the hunter's location, any other just the seat. A new action whose second
        // int means something else would still compile and be handed a location.
        if constexpr (std::constructible_from<Action, int, int>)
            return Answer(controller, Action(seat, state.HunterAt(seat).RequireLocation().ID));
        else
            return Answer(controller, Action(seat));
    }
};

/// The bond is a special action, as a card played as one is: one of them a phase, though he may have two actions.
class UsePsychicBond final : public Strategy
{
    bool CanExecute(const Player& player, const GameState& state, const GameController& controller) const override
    {
        // Two separate rules must agree: one about the ability, and one about the special action
        // that it uses up.
        return player.IsHunter() && state.CanHunterUseSpecialAbility(player) &&
               state.CanHunterUseSpecialAction(player, controller);
    }

    Task<> Execute(int seat, GameState&, GameController& controller) const override
    {
        return Answer(controller, PsychicBond(seat));
    }
};

template <PowerCards Kind>
class UsePowerCard final : public Strategy
{
    bool CanExecute(const Player& player, const GameState& state, const GameController&) const override
    {
        return player.IsMorvane() && FirstUsablePowerCard(Kind, player, state);
    }

    Task<> Execute(int seat, GameState& state, GameController& controller) const override
    {
        // The same search as in CanExecute, so both settle on the same card while the state is
        // unchanged. Calling Execute when no card is usable stops at the Require.
        const PowerCard* card = FirstUsablePowerCard(Kind, state.PlayerAt(seat), state);
        Require(card != nullptr, "Morvane cannot use {} now", EnumName(Kind));
        return AIDelegate::MorvaneUsePowerCard(*card, state, controller);
    }
};

/// A strategy with no action behind it: a turn that picks it falls back on something else.
class Unplayable : public Strategy
{
    // Difficulty::PlayableStrategy returns null for a strategy that answers false here, so Execute
    // is not reached that way.
    bool CanExecute(const Player&, const GameState&, const GameController&) const override { return false; }
    Task<> Execute(int, GameState&, GameController&) const override { Fail("This strategy has no action"); }
};

/// The computer answers trades but never starts one.
class Trade final : public Unplayable
{};

/// Lets an author see in the log that none of the real strategies scored.
class EmptyFallback final : public Unplayable
{
    bool CanExecute(const Player&, const GameState&, const GameController&) const override
    {
        // The warning depends on when the question is asked: PlayableStrategy puts it only to the
        // best-scoring strategy, and only if its conditions hold. Asking it of every strategy
        // would fill the log.
        Log::Warning("Morvane failed to find a good strategy to use.");
        return false;
    }
};
}

const TypeTable& Strategy::Types()
{
    // Created once, on first use, and returned by reference to every caller.
    static const TypeTable types = [] {
        TypeTable table;
        table.Add<Move>("Move");
        table.Add<MoveToSpecificLocation>("MoveToSpecificLocation");
        // Each action is paired here with the rule that allows it. The rules share one signature,
        // so a wrong pairing would compile without complaint.
        table.Add<HunterAction<PassAction, &GameState::CanPlayerPass>>("Pass");
        table.Add<HunterAction<ReserveRailTicketAction, &GameState::CanHunterReserveRailTicket>>("ReserveTicket");
        table.Add<HunterAction<RestAction, &GameState::CanHunterRest>>("Rest");
        table.Add<HunterAction<SearchAction, &GameState::CanHunterSearch>>("Search");
        table.Add<HunterAction<SupplyAction, &GameState::CanHunterSupply>>("Supply");
        table.Add<UsePsychicBond>("UsePsychicBond");
        // Every power needs its own entry, as the kind is a template argument and cannot be set
        // from the data.
        table.Add<UsePowerCard<PowerCards::DarkCall>>("UsePowerCardDarkCall");
        table.Add<UsePowerCard<PowerCards::Feed>>("UsePowerCardFeed");
        table.Add<UsePowerCard<PowerCards::Hide>>("UsePowerCardHide");
        table.Add<UsePowerCard<PowerCards::Misdirect>>("UsePowerCardMisdirect");
        table.Add<UsePowerCard<PowerCards::WolfForm>>("UsePowerCardWolfForm");
        table.Add<Trade>("Trade");
        table.Add<EmptyFallback>("EmptyFallback");
        return table;
    }();
    return types;
}
}
