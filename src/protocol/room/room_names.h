#pragma once

/// The names that the game's machines share in a room of the relay: what every envelope is carried under, the events
/// it names, and the member and room properties. Peers of every build read these, so they never change.
namespace Crovask::Protocol::Room
{
/// The relay event code that carries every envelope.
inline constexpr int EventCode = 100;

/// The envelope's "event".
namespace EventNames
{
inline constexpr const char* GameAction = "game_action";
inline constexpr const char* GameStarted = "game_started";
inline constexpr const char* Chat = "game_chat";
inline constexpr const char* GameConfigSync = "gameconfig_sync";
inline constexpr const char* PlayerConfigSync = "playeroptions_sync";
inline constexpr const char* Rematch = "rematch_vote";
/// Any other name that begins so is read as a game action.
inline constexpr const char* GamePrefix = "game_";
}

/// Each member's own, carried into every room he joins.
namespace MemberProperties
{
/// 0 or 1.
inline constexpr const char* Ready = "Ready";
/// The member's kind: 0 a player, 1 a spectator, 2 a tournament host.
inline constexpr const char* Spectator = "Spectator";
/// The newest save version that the member's build plays.
inline constexpr const char* MaxSaveVersion = "MaxSaveVersion";
}

namespace RoomProperties
{
/// 1 once the game has begun; the lobby's list shows it.
inline constexpr const char* Started = "started";
inline constexpr const char* Resets = "resets";
/// The lobby's list shows it.
inline constexpr const char* SpectatorCount = "spectatorcount";
}

/// A member who publishes no newest save version plays the oldest that rooms know.
inline constexpr int SaveVersionWhenUnpublished = 12;
}
