/*
 * Names the members of the friend, player search and invitation records to an `Archive`, under
 * string literals that a rename in the header does not change.
 */
#include "protocol/backend/social_messages.h"

namespace Crovask::Protocol::Backend
{
void FriendInfo::Describe(Archive& archive)
{
    archive.Member("FriendPlayerId", FriendPlayerId);
    archive.Member("Tags", Tags);
    archive.Member("Profile", Profile);
    // Milliseconds in 64 bits: 1700000000000 here goes with a "timestamp" of 1700000000 seconds in
    // `Profile.Statistics`. Unset, rather than 0, for a friend never heard.
    archive.Member("LastBeat", LastBeat);
}

void GetFriendsListAnswer::Describe(Archive& archive)
{
    archive.Member("Friends", Friends);
}

void FindPlayerRequest::Describe(Archive& archive)
{
    archive.Member("DisplayName", DisplayName);
}

void FindPlayerAnswer::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("DisplayName", DisplayName);
    archive.Member("AvatarUrl", AvatarUrl);
}

void InviteFriendToGameRequest::Describe(Archive& archive)
{
    archive.Member("FriendId", FriendId);
    archive.Member("RoomKey", RoomKey);
}

void GameInviteEntry::Describe(Archive& archive)
{
    archive.Member("InviterId", InviterId);
    archive.Member("InviterName", InviterName);
    archive.Member("RoomKey", RoomKey);
    archive.Member("Sent", Sent);
}

void GetGameInvitesAnswer::Describe(Archive& archive)
{
    archive.Member("Invites", Invites);
}
}
