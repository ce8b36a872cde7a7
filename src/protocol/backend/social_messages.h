#pragma once

#include "protocol/backend/common_messages.h"

/// The records of the calls of friends and game invitations.
namespace Crovask::Protocol::Backend
{
/// The tags of a friend entry. A tag names the role of the friend, as the player who reads his list sees it.
namespace FriendTags
{
/// The reader asked him, and he has not answered.
inline constexpr std::string_view Requestee = "requestee";
/// He asked the reader, who has not answered.
inline constexpr std::string_view Requester = "requester";
inline constexpr std::string_view Confirmed = "confirmed";
/// The reader declined his request.
inline constexpr std::string_view Declinee = "declinee";
/// He declined the reader's request.
inline constexpr std::string_view Decliner = "decliner";
}

/// One entry of the friends list; `Profile.Statistics` holds the friend's "timestamp" when he has one.
struct FriendInfo
{
    void Describe(Archive& archive);

    std::string FriendPlayerId;
    std::vector<std::string> Tags;
    PlayerProfile Profile;
    /// When the server last heard the friend's heartbeat, in milliseconds since 1970-01-01 UTC by its clock; none
    /// when it never did. The "timestamp" beside it is the same in seconds, as far as 32 bits go.
    std::optional<std::int64_t> LastBeat;
};

struct GetFriendsListAnswer
{
    void Describe(Archive& archive);

    std::vector<FriendInfo> Friends;
};

/// Finds the player whose display name is exactly this; 1001 "No user found" when none.
struct FindPlayerRequest
{
    void Describe(Archive& archive);

    std::string DisplayName;
};

struct FindPlayerAnswer
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
};

/// Invites a friend, one whose friendship both have confirmed, to the room of this key. The inviter is the signed-in
/// player. A second invitation from him to the same friend replaces the first. Refused with `NotAFriend` when the two
/// are not friends, and with `InvalidParams` for a key that names no room.
struct InviteFriendToGameRequest
{
    void Describe(Archive& archive);

    std::string FriendId;
    std::string RoomKey;
};

struct GameInviteEntry
{
    void Describe(Archive& archive);

    std::string InviterId;
    /// His display name as it is when the invitation is handed over.
    std::string InviterName;
    std::string RoomKey;
    std::int64_t Sent = 0;
};

/// The signed-in player's invitations that have not expired, oldest first. Each is handed over once: the call clears
/// them.
struct GetGameInvitesAnswer
{
    void Describe(Archive& archive);

    std::vector<GameInviteEntry> Invites;
};

/// The request of the friend functions: the other player.
struct FriendChange
{
    static FriendChange From(const FunctionArgument& argument) { return {argument.friendId}; }
    FunctionArgument Argument() const { return {.friendId = friendId}; }

    std::string friendId;
};
}
