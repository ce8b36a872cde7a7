#pragma once

#include "runtime/event.h"
#include "state/map/tokens.h"
#include "state/murmur3.h"

#include <array>
#include <vector>

namespace Crovask::Core
{
/// The tokens on the map and who placed them. It alone closes and opens directions in the graph.
class CVKBlockingManager
{
public:
    static inline Event<const TokenPtr&> TokenPlaced;
    static inline Event<const TokenPtr&> TokenRemoved;
    /// The graph's blocked directions may have changed.
    static inline Event<> OnBlockerChanged;

    explicit CVKBlockingManager(BaseGraph& graph) : _graph(graph) {}

    /// In placing order.
    const NodeTokens& NodeBlockers() const { return _nodeBlockers; }
    const ConnectionTokens& ConnectionBlockers() const { return _connectionBlockers; }
    const std::vector<TokenPtr>& PlacedBlockers(int ownerSeat) const;

    /// A new token of the template's kind blocks everybody until the next ApplyBlockersForPlayer.
    /// Throws, and places nothing, for a token of the wrong sort or a place that does not exist.
    TokenPtr PlaceNodeBlocker(const IToken& kind, const CVKNode& location, const Player& owner);
    TokenPtr PlaceConnectionBlocker(const IToken& kind, const CVKNode& from, const CVKNode& to, ConnectionType type,
                                    const Player& owner);
    void Remove(TokenPtr token);

    /// Makes exactly the other side's tokens block. Call it right before asking the graph where a player can go: the
    /// view and the computer ask about other players in between. It is const because it only sets the point of view.
    void ApplyBlockersForPlayer(const Player& player) const;

    void CalculateHash(Hasher& hasher) const;

private:
    void Place(const TokenPtr& token, const Player& owner);
    void SetRoutesBlocked(const IToken& token, bool blocked) const;
    void CloseAppliedRoutes() const;

    BaseGraph& _graph;
    NodeTokens _nodeBlockers;
    ConnectionTokens _connectionBlockers;
    std::array<std::vector<TokenPtr>, SeatCount> _placedBlockers;
};
}
