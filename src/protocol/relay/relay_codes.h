#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

/// The codes of `ErrorReply` and `RoomLeft`. The 32700s mean what the game's texts "relay_error_" and the code say
/// of them; the others are the relay's own.
///
/// When the relay ends a connection itself it first sends an `ErrorReply` with the code (`RequestId` 0), then closes
/// the WebSocket with 4000 + the code's last three digits: `IdleTimeOut` closes with 4008, `ShuttingDown` with 4006.
/// A message too large for where the connection stands (the node's `hello-frame-bytes` before `Hello`, its
/// `frame-bytes` after it) is closed with the WebSocket's own 1009, a text frame that is not UTF-8 with 1007. A reader
/// too slow to take what the relay sends is cut off without a word, since the way to him is what is blocked.
namespace Crovask::Protocol::Relay::RelayCodes
{
inline constexpr int Ok = 0;
/// The client's own: a request made while not connected.
inline constexpr int NoConnection = 420;
/// The client's own: a connection that never became ready, and one that the network ended on the way.
inline constexpr int CouldNotConnect = 1022;
inline constexpr int StoppedAnswering = 1023;

/// The request was not understood or breaks a rule; the text says which. Fifty in one connection end it.
inline constexpr int BadRequest = 1000;
inline constexpr int NotInLobby = 1001;
inline constexpr int NotInRoom = 1002;
inline constexpr int HelloFirst = 1003;
/// The connection sent faster than its token bucket allows (the node's `burst-messages` or `burst-bytes` at once, and
/// `messages-per-second` or `bytes-per-second` after that); the message was dropped. Also: a room's cache of events is
/// full.
inline constexpr int TooMuch = 1004;
inline constexpr int FrameTooLarge = 1005;
inline constexpr int ShuttingDown = 1006;
inline constexpr int SlowReader = 1007;
/// Nothing came for the node's `idle-timeout-ms` (the relay pings every `ping-interval-ms`, and a pong counts), or a
/// message begun was not ended in that time.
inline constexpr int IdleTimeOut = 1008;
inline constexpr int AlreadyInRoom = 1009;
/// `RoomLeft`: the member rejoined on another connection, which now holds his seat.
inline constexpr int SeatTakenOver = 1010;
/// The Hello's session ticket is no session of this server, or it has ended: the connection is closed with it.
inline constexpr int SessionEnded = 1011;

/// The node is too busy for a new room: joins and rejoins of the rooms it has still go.
inline constexpr int ServerBusy = 32747;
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

/// What the game's texts of these codes begin with: "relay_error_" and the code is a code's own text.
inline constexpr std::string_view TextPrefix = "relay_error_";

/// The key of the code's own text.
inline std::string TextKey(int code)
{
    return std::string(TextPrefix) + std::to_string(code);
}

/// The WebSocket close code with which the relay ends a connection for one of its own codes (1000 to 1999), and 1000
/// (a normal close) for `Ok`.
constexpr int CloseCodeOf(int code)
{
    return code == Ok ? 1000 : 4000 + code % 1000;
}

/// The relay's own code behind a close code of its own (4000 to 4999); nothing for a close that is not the relay's.
constexpr std::optional<int> CodeOfClose(int closeCode)
{
    if (closeCode < 4000 || closeCode >= 5000)
        return std::nullopt;
    return closeCode - 3000;
}

/// Every code that can reach a player, each with his text "relay_error_" and the code: what the relay sends in
/// `ErrorReply`, `RoomLeft` and its close codes, and what the client says for itself. `FrameTooLarge` and
/// `SlowReader` never travel, as the comment above says. A code that the relay begins to send joins this list.
inline constexpr std::array PlayerFacing{
    Ok,
    NoConnection,
    BadRequest,
    NotInLobby,
    NotInRoom,
    HelloFirst,
    TooMuch,
    ShuttingDown,
    IdleTimeOut,
    AlreadyInRoom,
    SeatTakenOver,
    SessionEnded,
    CouldNotConnect,
    StoppedAnswering,
    ServerBusy,
    ReconnectTooLate,
    JoinFailedFoundInactiveJoiner,
    JoinFailedFoundActiveJoiner,
    GameDoesNotExist,
    NoMatchFound,
    GameClosed,
    GameFull,
    GameIdAlreadyExists,
};

/// Codes that the protocol keeps for failures of a connection (1026, 1039 to 1043) and of a room (32741 to 32767)
/// which neither this relay nor the client raises today. The game keeps a text for each, so that a relay that comes to
/// use one is understood by the players of a build already out.
inline constexpr std::array Reserved{1026,  1039,  1040,  1041,  1042,  1043,  32741, 32742, 32744, 32745,
                                     32746, 32751, 32752, 32753, 32755, 32756, 32757, 32761, 32762, 32767};
}
