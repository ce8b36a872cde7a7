#pragma once

#include "state/localisation.h"
#include "state/map/node.h"
#include "state/map/token_type.h"

#include <functional>
#include <vector>

namespace Crovask::Core
{
/// The directions of one connection that a token closes.
struct BlockedRoute
{
    const CVKConnection* RouteConnection;
    /// Into the connection's NodeFrom.
    bool Incoming;
    /// Out of the connection's NodeFrom.
    bool Outgoing;
};

/// A token that bars the way to the other side. One that is not on the board serves as the template of its kind.
class IToken : public ILocalisedObject
{
public:
    using NodeTest = std::function<bool(const CVKNode&)>;

    virtual TokenType Type() const = 0;
    virtual TokenRemovalOption RemovalOption() const = 0;
    /// Whether this phase's removal step concerns it.
    virtual bool CanBeRemoved(const GameState& state) const = 0;
    virtual bool IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const = 0;
    /// IsPlaceableOn as a filter. The token and the graph must outlive it.
    NodeTest IsPlaceable(const BaseGraph& graph) const;

    /// Null for the other sort.
    virtual const CVKNodeBlocker* AsNodeBlocker() const { return nullptr; }
    virtual const CVKConnectionBlocker* AsConnectionBlocker() const { return nullptr; }

    const std::vector<BlockedRoute>& BlockedRoutes() const { return _blockedRoutes; }
    /// Where a view draws it.
    virtual BoardPoint Position() const = 0;

private:
    friend class CVKBlockingManager;

    std::vector<BlockedRoute> _blockedRoutes;
    /// Its routes are closed in the graph at the moment.
    bool _applied = false;
};

/// A token on a location. Every kind closes the ways in.
class CVKNodeBlocker : public IToken
{
public:
    /// Throws for a template.
    const CVKNode& BlockedNode() const;

    virtual bool BlockOutgoing() const { return false; }
    virtual int GetDefaultAmountOfTokensToPlace(const CVKNode&) const { return 1; }

    const CVKNodeBlocker* AsNodeBlocker() const override { return this; }
    BoardPoint Position() const override { return BlockedNode().Position; }
    std::string GetName(const ILocalisationService& localisation, const GameState& state) const override;

private:
    friend class CVKBlockingManager;

    const CVKNode* _blockedNode = nullptr;
};

/// A token on one connection, which it closes both ways.
class CVKConnectionBlocker : public IToken
{
public:
    /// Throws for a template.
    const CVKConnection& BlockedConnection() const;
    bool Blocks(const CVKConnection& connection) const;
    bool Blocks(const CVKNode& from, const CVKNode& to, ConnectionType type) const;

    virtual ConnectionTypes BlockableConnectionTypes() const = 0;
    virtual int GetAmountOfTokens(const CVKNode&, const CVKNode&, ConnectionType) const { return 1; }

    bool IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const override;
    const CVKConnectionBlocker* AsConnectionBlocker() const override { return this; }
    BoardPoint Position() const override;
    std::string GetName(const ILocalisationService& localisation, const GameState& state) const override;
};

class FogToken final : public CVKNodeBlocker
{
public:
    TokenType Type() const override { return TokenType::Fog; }
    TokenRemovalOption RemovalOption() const override { return TokenRemovalOption::OnePerNode; }
    bool BlockOutgoing() const override { return true; }
    bool CanBeRemoved(const GameState& state) const override;
    bool IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const override;
    int GetDefaultAmountOfTokensToPlace(const CVKNode& node) const override;
};

class ConsecratedGroundToken final : public CVKNodeBlocker
{
public:
    TokenType Type() const override { return TokenType::Consecrated; }
    TokenRemovalOption RemovalOption() const override { return TokenRemovalOption::None; }
    bool CanBeRemoved(const GameState&) const override { return false; }
    bool IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const override;
};

class RoadblockToken final : public CVKConnectionBlocker
{
public:
    TokenType Type() const override { return TokenType::Roadblock; }
    TokenRemovalOption RemovalOption() const override { return TokenRemovalOption::OneChoicePerRemovalPhase; }
    bool CanBeRemoved(const GameState& state) const override;
    ConnectionTypes BlockableConnectionTypes() const override;
};

class StormToken final : public CVKNodeBlocker
{
public:
    TokenType Type() const override { return TokenType::Storm; }
    TokenRemovalOption RemovalOption() const override { return TokenRemovalOption::OneChoicePerRemovalPhase; }
    bool CanBeRemoved(const GameState& state) const override;
    bool IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const override;
};

class HeavenlyHostToken final : public CVKNodeBlocker
{
public:
    TokenType Type() const override { return TokenType::HeavenlyHost; }
    TokenRemovalOption RemovalOption() const override { return TokenRemovalOption::AllPerRemovalPhase; }
    bool CanBeRemoved(const GameState& state) const override;
    bool IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const override;
};

/// A token that is not on the board yet. Throws for a type that names none.
TokenPtr MakeToken(TokenType type);
/// The one shared template of a kind. Throws for a type that names none.
const IToken& TokenTemplate(TokenType type);
}
