#pragma once

/// The codes of `ErrorReply`, `RoomLeft` and the WebSocket close frames. The 32700s mean what the game's texts
/// "relay_error_" and the code say of them; the others are the relay's own.
namespace Crovask::Protocol::Relay::RelayCodes
{
inline constexpr int Ok = 0;
/// The client's own: a request made while not connected.
inline constexpr int NoConnection = 420;

inline constexpr int BadRequest = 1000;
inline constexpr int NotInLobby = 1001;
inline constexpr int NotInRoom = 1002;
inline constexpr int HelloFirst = 1003;
inline constexpr int TooMuch = 1004;
inline constexpr int FrameTooLarge = 1005;
inline constexpr int ShuttingDown = 1006;
inline constexpr int SlowReader = 1007;
inline constexpr int IdleTimeOut = 1008;
inline constexpr int AlreadyInRoom = 1009;

/// The member's time-to-live ran out before he came back.
inline constexpr int ReconnectTooLate = 32748;
/// The rejoin's secret does not match, or its seat is still held by a connection.
inline constexpr int JoinFailedFoundActiveJoiner = 32750;
inline constexpr int JoinFailedFoundInactiveJoiner = 32749;
inline constexpr int NoMatchFound = 32760;
inline constexpr int GameFull = 32765;
inline constexpr int GameClosed = 32764;
inline constexpr int GameDoesNotExist = 32758;
inline constexpr int GameIdAlreadyExists = 32766;
}
