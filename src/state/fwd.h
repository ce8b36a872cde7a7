#pragma once

// The rule folders call each other by nature. Their headers stay free of cycles by naming each other through this file.

#include <memory>
#include <vector>

namespace Crovask
{
class Archive;
class TypeTable;
}

namespace Crovask::Core
{
class CombatState;
class CVKConnection;
class CVKNode;
class GameController;
class GameState;
class Hideout;
class IToken;
class IUIDelegate;
class Player;

namespace Cards
{
class CardRef;

namespace ResolveEffects
{
}
using namespace ResolveEffects;
}

namespace GameActions
{
class IGameAction;
}

// Cards and actions are the vocabulary of every rule.
using namespace Cards;
using namespace GameActions;

using ActionPtr = std::shared_ptr<IGameAction>;
using HideoutPtr = std::shared_ptr<Hideout>;
using TokenPtr = std::shared_ptr<IToken>;

/// Seat indices: the hunters sit at 0 to 3 and Morvane at 4.
using Seats = std::vector<int>;

inline constexpr int HunterCount = 4;
inline constexpr int SeatCount = 5;
inline constexpr int MorvaneSeat = 4;
inline constexpr int NoSeat = -1;
}
