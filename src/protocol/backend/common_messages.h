#pragma once

#include "protocol/backend/backend_rules.h"
#include "runtime/archive.h"
#include "runtime/json_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What the game's live-ops client and crovask-server's backend say to each other over HTTP.
///
/// Every call is `POST /api/<Call>` with a JSON body: one object, the call's request below, read in the content
/// dialect (plain objects and lists, no "$type", unknown members refused, a member left out keeps its default). Once
/// signed in, a request carries `Authorization: Bearer <SessionTicket>`; only the sign-in calls and
/// `SendAccountRecoveryEmail` and `ResetPassword` go without. Success is status 200 with the call's answer; failure is
/// a status of 400 and above with a `Failure` (codes in backend_codes.h). Bodies are bounded (64 KiB) and every list
/// in them too (`MaxStatistics` and the like).
///
/// Times are milliseconds since 1970-01-01 UTC. Player ids are 16 upper-case hexadecimal digits.
///
/// Title pictures (avatars, news images) are files: `GET /files/<folder>/<name>`, with no credential.
namespace Crovask::Protocol::Backend
{
/// Keys of a text map, in the order of the text.
using TextMap = std::vector<std::pair<std::string, std::string>>;

// -- Common records ----------------------------------------------------------------------------------------------

/// The body of every failed call.
struct Failure
{
    void Describe(Archive& archive);

    int Code = 0;
    std::string Message;
};

/// A call whose request or answer carries nothing: `{}`.
struct Empty
{
    void Describe(Archive&) {}
};

struct StatisticValue
{
    void Describe(Archive& archive);

    std::string StatisticName;
    std::int32_t Value = 0;
};

/// One way to sign in to an account. `PlatformUserId` of a device is shown to the account's owner only; a user name
/// account gives its user name.
struct LinkedAccount
{
    void Describe(Archive& archive);

    int Platform = 0;
    std::string PlatformUserId;
    std::string Username;
};

struct PlayerProfile
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::optional<std::int64_t> Created;
    std::optional<std::int64_t> LastLogin;
    std::string DisplayName;
    std::string AvatarUrl;
    /// The owner's own profile only; empty for anyone else's.
    std::vector<LinkedAccount> LinkedAccounts;
    /// The player's statistics; filled where a call says so.
    std::vector<StatisticValue> Statistics;
};

// -- Server functions --------------------------------------------------------------------------------------------

/// The argument of every server function: each uses the members its name needs and refuses what it lacks.
struct FunctionArgument
{
    void Describe(Archive& archive);

    /// trackTitleUsage.
    std::string inputValue;
    /// The friend functions: the other player's id.
    std::string friendId;
    /// grantUserItems: the catalog and the items of it to grant.
    std::string CatalogVersion;
    std::vector<std::string> ItemIds;
};

// The part of the argument that each server function reads is its request (backend_calls.h). The game's builds send
// every member of `FunctionArgument`, the ones a function does not read left empty, so the server reads the whole
// argument.

struct ExecuteFunctionRequest
{
    void Describe(Archive& archive);

    std::string FunctionName;
    FunctionArgument FunctionParameter;
    /// Accepted for the client's sake; the server keeps no event stream.
    bool GeneratePlayStreamEvent = false;
};

/// The value of acceptFriendRequest, declineFriendRequest and deleteFriend: 200, or 404 when the relation is gone.
struct FunctionValue
{
    void Describe(Archive& archive);

    std::string message;
    int statusCode = 0;
};

/// An error inside a server function. The call itself still answers 200: the error is its result.
struct ScriptError
{
    void Describe(Archive& archive);

    std::string Error;
    std::string Message;
};

struct ExecuteFunctionAnswer
{
    void Describe(Archive& archive);

    std::string FunctionName;
    /// Null for the functions that give nothing.
    std::optional<FunctionValue> FunctionResult;
    std::optional<ScriptError> Error;
};

/// Reads a request or an answer body; whatever is wrong with it is a `DataError`.
template <class T>
T ReadBody(std::string_view text)
{
    return ReadJson<T>(text, {.Style = Dialect::Content, .Source = "the body", .Indented = false});
}

/// Writes one, compact.
template <class T>
std::string WriteBody(const T& value)
{
    return WriteJson(value, {.Style = Dialect::Content, .Source = "the body", .Indented = false});
}
}
