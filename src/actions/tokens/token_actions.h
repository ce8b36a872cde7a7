/*
 * Declares the actions that put tokens on the map and take them off again, one pair for locations
 * and one for connections. They name their targets by plain IDs and enum values rather than by
 * pointers, so Describe can hand the fields to an archive and Execute can look the targets up in
 * the state it is given.
 */
#pragma once

#include "state/game_action.h"
#include "state/map/connection_type.h"
#include "state/map/token_type.h"

namespace Crovask::Core::GameActions
{

/// Lays tokens on a location. Holy ground exposes the hideout beneath it.
class PlaceNodeTokenAction final : public IGameAction
{
public:
    PlaceNodeTokenAction() = default;
    PlaceNodeTokenAction(int playerIdx, int nodeId, Core::TokenType token, int tokenCount);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int NodeID = 0;
    // The field has the same name as its enum, so declarations in the class write Core::TokenType.
    // In front of :: the compiler passes over fields, which is why TokenType::Fog still names the
    // enum inside the methods.
    Core::TokenType TokenType{};
    /// At least the token's own default amount is laid.
    int TokenCount = 0;
};

// Lays tokens on the connection between two locations. No count is stored: Execute asks the token
// kind how many this route takes.
class PlaceConnectionTokenAction final : public IGameAction
{
public:
    PlaceConnectionTokenAction() = default;
    PlaceConnectionTokenAction(int playerIdx, int nodeFromId, int nodeToId, ConnectionType typeOfConnection,
                               Core::TokenType tokenType);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int NodeFromID = 0;
    int NodeToID = 0;
    ConnectionType TypeOfConnection{};
    Core::TokenType TokenType{};
};

/// Lifts the oldest token of the type from a location.
class RemoveNodeTokenAction final : public IGameAction
{
public:
    RemoveNodeTokenAction() = default;
    RemoveNodeTokenAction(int playerIdx, Core::TokenType tokenType, int nodeId);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    Core::TokenType TokenType{};
    int NodeId = 0;
};

// Lifts one token from a connection; the token type, both ends and the type of connection must all
// fit.
class RemoveConnectionTokenAction final : public IGameAction
{
public:
    RemoveConnectionTokenAction() = default;
    // The order differs from that of the placing constructor: the token type and connection type
    // come before the nodes here.
    RemoveConnectionTokenAction(int playerIdx, Core::TokenType tokenType, ConnectionType typeOfConnection,
                                int nodeFromId, int nodeToId);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int NodeFromID = 0;
    int NodeToID = 0;
    ConnectionType TypeOfConnection{};
    Core::TokenType TokenType{};
};

}
