#pragma once

#include "protocol/backend/backend_codes.h"
#include "protocol/backend/backend_messages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

/// Every call of the backend, declared once: its name after /api/, its request and answer records, whether it needs
/// a session, and the codes of the failures it may answer beyond those that every call may (`EveryCall`,
/// `EverySignedCall`). The server registers a handler for each (`CallTable::Register<Api::X>`), and the game starts
/// them by type (`Start<Api::X>`); neither spells a name or a record again.
///
/// Server functions are calls too, reached through `ExecuteFunction` under their own name: their request is the part
/// of `FunctionArgument` that they read, and their answer the function's value (`Empty` for those that give none).
///
/// Adding a call: its records in the domain's messages, a line here, its handler registered on the server, and the
/// client's service that starts it; `CallTable` refuses a handler of the wrong records at compile time.
namespace Crovask::Protocol::Backend::Api
{
/// A call's name as a template argument.
template <std::size_t Size>
struct CallName
{
    consteval CallName(const char (&text)[Size]) { std::copy_n(text, Size, Text); }
    constexpr std::string_view View() const { return {Text, Size - 1}; }

    char Text[Size];
};

template <CallName TheName, class TheRequest, class TheAnswer, bool Signed, int... TheCodes>
struct Call
{
    static constexpr std::string_view Name = TheName.View();
    using Request = TheRequest;
    using Answer = TheAnswer;
    static constexpr bool NeedsSession = Signed;
    /// The codes of its own failures.
    static constexpr std::array<int, sizeof...(TheCodes)> Codes{TheCodes...};
};

/// A call made before signing in.
template <CallName Name, class Request, class Answer, int... Codes>
using OpenCall = Call<Name, Request, Answer, false, Codes...>;

/// A call that the signed-in player makes, under his session.
template <CallName Name, class Request, class Answer, int... Codes>
using SignedCall = Call<Name, Request, Answer, true, Codes...>;

/// A server function, which the game runs through `ExecuteFunction`. A refusal inside it is no failure of the call
/// but its script error (code 400 to the game), and the friend changes answer a status of their own (404 when the
/// relation is gone), which the game takes as the failure's code.
template <CallName Name, class Request, class Answer, int... Codes>
struct Function : Call<Name, Request, Answer, true, Codes...>
{
    static constexpr bool IsFunction = true;
};

template <class T>
concept ServerFunction = T::IsFunction;

namespace C = BackendCodes;

/// What every call may answer: a body that is no request of it, a check that the request fails, and a server that
/// cannot reach its data.
inline constexpr std::array EveryCall{C::InvalidParams, C::InternalError};
/// And every call that needs a session: it is missing, or has ended.
inline constexpr std::array EverySignedCall{C::InvalidTicket};
/// What the server answers a request that reaches no call: a name that is none (404), or not a POST.
inline constexpr std::array NoCall{C::NotFound, C::BadRequest};

// -- Accounts --------------------------------------------------------------------------------------------------------
// A call that hashes a secret may find the hashing pool full (429), and one that counts attempts may find them spent.

struct LoginWithDevice : OpenCall<"LoginWithDevice", LoginWithDeviceRequest, LoginAnswer, C::TooManyAttempts,
                                  C::UserNotFound, C::InvalidUsernameOrPassword, C::BadRequest>
{};
struct LoginWithEmail : OpenCall<"LoginWithEmail", LoginWithEmailRequest, LoginAnswer, C::TooManyAttempts,
                                 C::UserNotFound, C::InvalidUsernameOrPassword>
{};
struct Logout : SignedCall<"Logout", Empty, Empty>
{};
struct AddUsernamePassword : SignedCall<"AddUsernamePassword", AddUsernamePasswordRequest, Empty, C::TooManyAttempts,
                                        C::AccountAlreadyLinked, C::LinkedAccountAlreadyClaimed>
{};
struct LinkDevice : SignedCall<"LinkDevice", LinkDeviceRequest, Empty, C::TooManyAttempts, C::InvalidUsernameOrPassword,
                               C::LinkedAccountAlreadyClaimed>
{};
struct UpdateDisplayName : SignedCall<"UpdateDisplayName", UpdateDisplayNameRequest, UpdateDisplayNameAnswer>
{};
struct UpdateAvatarUrl : SignedCall<"UpdateAvatarUrl", UpdateAvatarUrlRequest, Empty>
{};
struct SendAccountRecoveryEmail
    : OpenCall<"SendAccountRecoveryEmail", SendAccountRecoveryEmailRequest, Empty, C::TooManyAttempts>
{};
/// A wrong or spent recovery code is an `InvalidTicket`.
struct ResetPassword : OpenCall<"ResetPassword", ResetPasswordRequest, Empty, C::TooManyAttempts, C::InvalidTicket>
{};
struct GetPlayerProfile
    : SignedCall<"GetPlayerProfile", GetPlayerProfileRequest, GetPlayerProfileAnswer, C::UserNotFound>
{};

// -- Statistics, stored data, leaderboards and inventory -------------------------------------------------------------

struct GetStatistics : SignedCall<"GetStatistics", GetStatisticsRequest, GetStatisticsAnswer>
{};
struct UpdateStatistics : SignedCall<"UpdateStatistics", UpdateStatisticsRequest, Empty>
{};
struct GetUserData : SignedCall<"GetUserData", GetUserDataRequest, GetUserDataAnswer, C::UserNotFound>
{};
struct UpdateUserData : SignedCall<"UpdateUserData", UpdateUserDataRequest, Empty>
{};
struct GetUserPublisherData : SignedCall<"GetUserPublisherData", GetUserPublisherDataRequest, GetUserDataAnswer>
{};
struct UpdateUserPublisherData : SignedCall<"UpdateUserPublisherData", UpdateUserPublisherDataRequest, Empty>
{};
struct GetLeaderboard : SignedCall<"GetLeaderboard", GetLeaderboardRequest, GetLeaderboardAnswer>
{};
struct GetLeaderboardAroundPlayer
    : SignedCall<"GetLeaderboardAroundPlayer", GetLeaderboardAroundPlayerRequest, GetLeaderboardAnswer>
{};
struct GetUserInventory : SignedCall<"GetUserInventory", Empty, GetUserInventoryAnswer>
{};

// -- Friends and invitations -----------------------------------------------------------------------------------------

struct GetFriendsList : SignedCall<"GetFriendsList", Empty, GetFriendsListAnswer>
{};
struct FindPlayer : SignedCall<"FindPlayer", FindPlayerRequest, FindPlayerAnswer, C::UserNotFound>
{};
struct AddFriendRequest : Function<"addFriendRequest", FriendChange, Empty, C::BadRequest>
{};
struct AcceptFriendRequest : Function<"acceptFriendRequest", FriendChange, FunctionValue, C::BadRequest, C::NotFound>
{};
struct DeclineFriendRequest : Function<"declineFriendRequest", FriendChange, FunctionValue, C::BadRequest, C::NotFound>
{};
struct DeleteFriend : Function<"deleteFriend", FriendChange, FunctionValue, C::BadRequest, C::NotFound>
{};
struct InviteFriendToGame : SignedCall<"InviteFriendToGame", InviteFriendToGameRequest, Empty, C::NotAFriend>
{};
struct GetGameInvites : SignedCall<"GetGameInvites", Empty, GetGameInvitesAnswer>
{};

// -- Title content ---------------------------------------------------------------------------------------------------

struct GetTitleNews : SignedCall<"GetTitleNews", GetTitleNewsRequest, GetTitleNewsAnswer>
{};
struct GetTitleData : SignedCall<"GetTitleData", GetTitleDataRequest, GetTitleDataAnswer>
{};
struct GetCatalogItems : SignedCall<"GetCatalogItems", GetCatalogItemsRequest, GetCatalogItemsAnswer>
{};
struct TrackTitleUsage : Function<"trackTitleUsage", TitleUsage, Empty, C::BadRequest>
{};
struct GrantUserItems : Function<"grantUserItems", ItemGrant, Empty, C::BadRequest>
{};

/// Runs a server function by its name; 404 when there is no such function.
struct ExecuteFunction : SignedCall<"ExecuteFunction", ExecuteFunctionRequest, ExecuteFunctionAnswer, C::NotFound>
{};

template <class... Calls>
struct CallList
{
    /// Calls `visit.template operator()<Call>()` for each, in order.
    template <class Visit>
    static constexpr void ForEach(Visit&& visit)
    {
        (visit.template operator()<Calls>(), ...);
    }
};

/// Every call and server function.
using Every =
    CallList<LoginWithDevice, LoginWithEmail, Logout, AddUsernamePassword, LinkDevice, UpdateDisplayName,
             UpdateAvatarUrl, SendAccountRecoveryEmail, ResetPassword, GetPlayerProfile, GetStatistics,
             UpdateStatistics, GetUserData, UpdateUserData, GetUserPublisherData, UpdateUserPublisherData,
             GetLeaderboard, GetLeaderboardAroundPlayer, GetUserInventory, GetFriendsList, FindPlayer, AddFriendRequest,
             AcceptFriendRequest, DeclineFriendRequest, DeleteFriend, InviteFriendToGame, GetGameInvites, GetTitleNews,
             GetTitleData, GetCatalogItems, TrackTitleUsage, GrantUserItems, ExecuteFunction>;

/// Whether a call may answer `code`: one of its own, or one that every call (or every signed one) may.
template <class Call>
constexpr bool MayAnswer(int code)
{
    const auto in = [code](const auto& codes) { return std::ranges::find(codes, code) != codes.end(); };
    return in(Call::Codes) || in(EveryCall) || (Call::NeedsSession && in(EverySignedCall));
}

/// Every code that the server may send, once each, in rising order.
std::vector<int> CodesTheServerSends();

/// Every code that can reach a player, each with his text: what the server sends, and what the client says for itself.
std::vector<int> PlayerFacingCodes();
}
