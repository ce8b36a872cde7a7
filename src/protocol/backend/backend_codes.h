#pragma once

#include <array>
#include <string>
#include <string_view>

/// The `Code` of a backend failure, `{"Code": ..., "Message": "..."}`, answered with an HTTP status of 400 and above.
/// The game's texts "sso_error_" and the code say what they mean to a player.
namespace Crovask::Protocol::Backend::BackendCodes
{
/// The client's own: no answer came, or none that could be read. The server never sends it.
inline constexpr int NoConnection = 2;
/// Not a failure: a server function's status of a change that was made.
inline constexpr int Success = 200;
/// A request that could not be done as asked: a failed check, or an error inside a server function. For a stored
/// record it means "nothing stored".
inline constexpr int BadRequest = 400;
/// What was asked for does not exist: a call, a stored record, a player.
inline constexpr int NotFound = 404;
/// Too many sign-in attempts for this account or from this address; try again later.
inline constexpr int TooManyAttempts = 429;
/// The body is not a well-formed request of the call: unknown or ill-typed members, a list too long.
inline constexpr int InvalidParams = 1000;
/// No account answers to the device, e-mail or player id given.
inline constexpr int UserNotFound = 1001;
inline constexpr int InvalidUsernameOrPassword = 1003;
/// The session token is missing, unknown, expired or revoked: sign in again.
inline constexpr int InvalidTicket = 1010;
/// The account already has a sign-in of that kind, such as a user name and password.
inline constexpr int AccountAlreadyLinked = 1011;
/// The device, user name or e-mail belongs to another account (and the move was not forced).
inline constexpr int LinkedAccountAlreadyClaimed = 1012;
/// A game invitation to a player who is no confirmed friend of the inviter.
inline constexpr int NotAFriend = 1140;
/// An account whose deletion is under way. This server deletes no account, so never sends it; a device sign-in that
/// meets it tells the player so.
inline constexpr int AccountDeletionInProgress = 1322;
/// Something broke on the server; nothing about it reaches the client but this.
inline constexpr int InternalError = 500;

/// What the game's texts of these codes begin with: "sso_error_" and the code is a code's own text.
inline constexpr std::string_view TextPrefix = "sso_error_";

/// The key of the code's own text.
inline std::string TextKey(int code)
{
    return std::string(TextPrefix) + std::to_string(code);
}

/// The codes that the client says for itself; what the server sends is declared with its calls (backend_calls.h).
inline constexpr std::array ClientsOwn{NoConnection};

/// Codes that this server does not send today but that the game answers by name, each with its text.
inline constexpr std::array Reserved{AccountDeletionInProgress};
}
