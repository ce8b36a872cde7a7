#pragma once

#include "state/game_action.h"
#include "state/map/connection_type.h"
#include "state/map/node.h"

namespace Crovask::Core::GameActions
{

/// Walks one piece along the map. The base of every move, the hunters' and Morvane's.
/// No movement allowance is checked here: those who build a move offer only destinations the state allows.
class MoveAction : public IGameAction
{
public:
    MoveAction() = default;
    MoveAction(int playerIdx, int fromLocationId, int toLocationId, ConnectionType typeOfConnection, bool recordAction);

    /// The shortest way that the tokens of the seat's opponents leave open; empty when there is none.
    static Path GetPath(int playerIdx, int fromId, int toId, ConnectionType type, const GameState& state);
    /// `GetPath(...).Connections()`, without making the path.
    static int GetPathConnections(int playerIdx, int fromId, int toId, ConnectionType type, const GameState& state);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int FromLocationId = 0;
    int ToLocationId = 0;
    ConnectionType TypeOfConnection{};
    /// The move is the player's action for the phase; false when a card or another player's power makes it.
    bool RecordAction = false;

protected:
    Path GetPath(const GameState& state) const;
    int GetPathConnections(const GameState& state) const;
    Task<> RecordAndComplete(GameState& state, GameController& controller, Player& player, bool isEncountering) const;

    /// Shows the piece walking the path, and puts the player on the destination.
    Task<> Walk(Player& player, const Path& path, GameState& state, GameController& controller) const;

    /// Uncovers the hideout where the hunter stands and lets Morvane ambush him. True when he did.
    static Task<bool> TryRunEncounter(Player& hunter, GameState& state, GameController& controller);

    static Task<> UpdateMorvaneRevealedStateIfRequired(GameState& state);
    static void RecordMovementStats(Player& player, const Path& path, const GameState& state);

private:
    Task<> OpenTravelWindows(Player& mover, GameState& state, GameController& controller) const;
    Task<bool> Arrive(Player& mover, GameState& state, GameController& controller) const;
    Task<> DrawForLongNight(Player& mover, GameState& state, GameController& controller) const;
};

class MoveByRoad final : public MoveAction
{
public:
    MoveByRoad() : MoveByRoad(NoSeat, 0, 0, false) {}
    MoveByRoad(int playerIdx, int fromLocation, int toLocation, bool recordAction);
    MoveByRoad(int playerIdx, const CVKNode& fromLocation, const CVKNode& toLocation, bool recordAction);
};

class MoveBySea final : public MoveAction
{
public:
    MoveBySea() : MoveBySea(NoSeat, 0, 0, false) {}
    MoveBySea(int playerIdx, int fromLocation, int toLocation, bool recordAction);
    MoveBySea(int playerIdx, const CVKNode& fromLocation, const CVKNode& toLocation, bool recordAction);
};

}
