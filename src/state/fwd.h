#pragma once

// The rule folders call each other by nature. Their headers stay free of cycles by naming each other through this file.

#include "runtime/inline_list.h"

#include <memory>
#include <vector>

namespace Crovask
{
class Archive;
class ILocalisationService;
class TypeTable;
}

namespace Crovask::Core
{
class BaseGraph;
class BreadthFirstSearch;
class CharacterSheetData;
class CombatState;
class CVKBreadthFirstSearch;
class CVKConnection;
class CVKConnectionBlocker;
class CVKNode;
class CVKNodeBlocker;
class GameController;
class GameState;
class Hideout;
class IToken;
class IUIDelegate;
class LocationData;
class MapData;
struct MapLayout;
class Player;
class RegionData;
class SeededRandom;
struct GameConfig;
struct Path;

namespace AI
{
class Difficulty;
class DifficultyRepository;
}

namespace Cards
{
class CardData;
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

using NodeList = std::vector<const CVKNode*>;
using PlayerList = std::vector<Player*>;
using NodeTokens = std::vector<std::shared_ptr<CVKNodeBlocker>>;
using ConnectionTokens = std::vector<std::shared_ptr<CVKConnectionBlocker>>;

inline constexpr int HunterCount = 4;
inline constexpr int SeatCount = 5;
inline constexpr int MorvaneSeat = 4;
inline constexpr int NoSeat = -1;

/// Seat indices: the hunters sit at 0 to 3 and Morvane at 4. Held in place, as nearly every effect builds one.
using Seats = InlineList<int, SeatCount>;
}
