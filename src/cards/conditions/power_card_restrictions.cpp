/*
 * Decides whether Morvane may play a power card now, from his place on the map, his health, the
 * trail and the holy tokens. Each restriction is a stateless record that card data picks through
 * the type table at the end. The two larger ones also offer static helpers, so that other code can
 * ask the same question about a single trail space or Hide card. Map searches depend on the
 * blockers set for a player, so these must be applied before the search.
 */
#include "cards/conditions/power_card_restrictions.h"

#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
namespace
{
bool IsHolyGround(const CVKNode& node, const GameState& state)
{
    // Either token is enough. The tokens are read straight from the blocking manager, so the
    // answer does not depend on whose blockers were applied last.
    const NodeTokens& tokens = state.BlockingManager.NodeBlockers();
    return node.HasBlockerOfType(tokens, TokenType::Consecrated) ||
           node.HasBlockerOfType(tokens, TokenType::HeavenlyHost);
}

/// Whether Morvane could not go there even after a Misdirect.
bool StaysClosed(const CVKNode& node, const GameState& state)
{
    if (IsHolyGround(node, state))
        return true;
    // Node 5 is looked up as location card 4. Without a hideout there the node is open, and a lair
    // does not close it either. A hideout on the trail closes it unless Misdirect could take that
    // hideout away.
    const HideoutPtr hideout = state.TryGetHideout(LocationCardRef::FromNodeId(node.ID).ID);
    return hideout && !Contains(state.Lairs, hideout) && !MisdirectRestriction::IsMisdirectable(*hideout, state);
}

struct BlockedByConsecratedGroundHeavenlyHostRestriction final : IPowerCardPlayabilityRestriction
{
    bool IsPlayable(const Player& morvane, const GameState& state) const override
    {
        return !IsHolyGround(morvane.RequireLocation(), state);
    }
};

struct MorvaneHealthNotFullRestriction final : IPowerCardPlayabilityRestriction
{
    bool IsPlayable(const Player&, const GameState& state) const override
    {
        // Reads Morvane from the game and ignores the player passed in.
        return state.MorvanePlayer().Health() < state.MorvanePlayer().StartingHealth();
    }
};

struct IsOnLandRestriction final : IPowerCardPlayabilityRestriction
{
    bool IsPlayable(const Player& morvane, const GameState&) const override { return morvane.OnLand(); }
};
}

bool MisdirectRestriction::IsMisdirectable(const Hideout& hideout, const GameState& state)
{
    if (hideout.GetPowerCard())
        return false;
    const LocationData* location = hideout.LocationData();
    // Has to come before the tests below, which read through `location`.
    if (!location)
        return true;
    if (location == state.MorvanePlayer().RequireLocation().MetaData || location->IsCastleMorvane() ||
        location->IsOcean())
        return false;
    // The hide space is looked up by the game's own hideout pointer, and only a reference is at
    // hand, so the hideout is fetched again by its card ID.
    return state.TryGetHideSpace(state.TryGetHideout(hideout.LocationCardRef.ID)) == nullptr;
}

bool MisdirectRestriction::IsPlayable(const Player& morvane, const GameState& state) const
{
    const auto isMisdirectable = [&](const HideoutPtr& hideout) { return IsMisdirectable(*hideout, state); };
    const auto leadsSomewhere = [&](const AdjacencyInfo& way) {
        return !StaysClosed(state.RequireNode(way.ConnectedNodeID), state);
    };
    const auto isOtherUsablePower = [&](PowerCardRef card) {
        // The kind is tested first, so `IsUsable` is not asked about Misdirect while Misdirect's
        // own answer is being worked out.
        return !card.GetPowerCard(state)->PowerData().IsKind(PowerCardFlags::Misdirect) &&
               card.IsUsable(morvane, state);
    };

    // Two things are needed: a space to replace, and then either an adjacent node that is not
    // closed or another power card he can use. A replaceable space alone is not enough when every
    // neighbour stays closed and no other power is usable.
    return std::ranges::any_of(state.LocationTrail, isMisdirectable) &&
           (std::ranges::any_of(state.Pathfinding.GetAdjacentNodes(morvane.RequireLocation()), leadsSomewhere) ||
            std::ranges::any_of(state.LocationCards.PowerCards(), isOtherUsablePower));
}

std::optional<PowerCardRef> WolfFormRestriction::HideCardToStayWith(const GameState& state)
{
    const CVKNode& here = state.MorvanePlayer().RequireLocation();
    if (!state.Config.AdvancedRules.HasPowerCard(PowerCardFlags::Hide) || !here.IsLand() || IsHolyGround(here, state))
        return std::nullopt;

    const auto hides = Where(state.LocationCards.PowerCards(), [&](PowerCardRef card) {
        return card.GetPowerCard(state)->PowerData().IsKind(PowerCardFlags::Hide);
    });
    // When several Hide cards are listed, the last one is taken.
    return hides.empty() ? std::nullopt : std::optional(hides.back());
}

bool WolfFormRestriction::IsPlayable(const Player& morvane, const GameState& state) const
{
    // Must precede the searches below, which go by the blockers last applied. The shared blocking
    // manager is left set to Morvane.
    state.BlockingManager.ApplyBlockersForPlayer(morvane);
    const NodeList goals =
        morvane.IsAtSea()
            ? state.Pathfinding.GetTraversableGoalNodes(morvane.Location, 1, ConnectionType::Sea)
            : state.Pathfinding.GetTraversableGoalNodes(morvane.Location, MaxDistance, ConnectionType::Road);
    return std::ranges::any_of(
        goals, [&](const CVKNode* goal) { return goal->IsLand() && morvane.PathFinder.CanMoveToNode(goal); });
}

const TypeTable& IPowerCardPlayabilityRestriction::Types()
{
    static const TypeTable types = [] {
        TypeTable table;
        table.AddByClassName<BlockedByConsecratedGroundHeavenlyHostRestriction, MorvaneHealthNotFullRestriction,
                             IsOnLandRestriction, MisdirectRestriction, WolfFormRestriction>();
        return table;
    }();
    return types;
}
}
