/*
 * Ties each field of the backend's requests, answers and nested records to its member name in the
 * JSON body. A record has one Describe for both ReadBody and WriteBody, so a name changed here
 * changes what is accepted and what is sent together. Reading refuses unknown members and leaves
 * absent ones at their defaults, so game and server must agree on these names. The methods check
 * no lengths or contents; the limits and checks for those are in backend_rules.h.
 */
#include "protocol/backend/backend_messages.h"

namespace Crovask::Protocol::Backend
{
// The game's text is found by Code, not by Message: TextKey turns 1003 into "sso_error_1003".
void Failure::Describe(Archive& archive)
{
    archive.Member("Code", Code);
    archive.Member("Message", Message);
}

void StatisticValue::Describe(Archive& archive)
{
    archive.Member("StatisticName", StatisticName);
    archive.Member("Value", Value);
}

void LinkedAccount::Describe(Archive& archive)
{
    archive.Member("Platform", Platform);
    archive.Member("PlatformUserId", PlatformUserId);
    archive.Member("Username", Username);
}

// Created and LastLogin are optional, so a profile without a time stays distinct from one whose
// time is 0, the start of 1970.
void PlayerProfile::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("Created", Created);
    archive.Member("LastLogin", LastLogin);
    archive.Member("DisplayName", DisplayName);
    archive.Member("AvatarUrl", AvatarUrl);
    archive.Member("LinkedAccounts", LinkedAccounts);
    archive.Member("Statistics", Statistics);
}

// Nothing here measures DeviceSecret; the 32 characters of MinDeviceSecretLength have to be
// checked apart from reading the body.
void LoginWithDeviceRequest::Describe(Archive& archive)
{
    archive.Member("DeviceId", DeviceId);
    archive.Member("DeviceSecret", DeviceSecret);
    archive.Member("CreateAccount", CreateAccount);
}

void LoginWithEmailRequest::Describe(Archive& archive)
{
    archive.Member("Email", Email);
    archive.Member("Password", Password);
}

// SessionTicket is what the later requests carry as their Bearer credential, so a client has to
// keep it from this answer. Expiration, like the other times, counts milliseconds.
void LoginAnswer::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("NewlyCreated", NewlyCreated);
    archive.Member("SessionTicket", SessionTicket);
    archive.Member("Expiration", Expiration);
    archive.Member("DisplayName", DisplayName);
    archive.Member("AvatarUrl", AvatarUrl);
}

void AddUsernamePasswordRequest::Describe(Archive& archive)
{
    archive.Member("Username", Username);
    archive.Member("Email", Email);
    archive.Member("Password", Password);
}

// ForceLink decides what happens when the device already belongs to another account: without it
// the call ends in LinkedAccountAlreadyClaimed (1012).
void LinkDeviceRequest::Describe(Archive& archive)
{
    archive.Member("DeviceId", DeviceId);
    archive.Member("DeviceSecret", DeviceSecret);
    archive.Member("ForceLink", ForceLink);
}

void UpdateDisplayNameRequest::Describe(Archive& archive)
{
    archive.Member("DisplayName", DisplayName);
}

void UpdateDisplayNameAnswer::Describe(Archive& archive)
{
    archive.Member("DisplayName", DisplayName);
}

// The picture is ImageUrl here but AvatarUrl in the login answer and the profile. A request that
// says AvatarUrl is refused for an unknown member.
void UpdateAvatarUrlRequest::Describe(Archive& archive)
{
    archive.Member("ImageUrl", ImageUrl);
}

void SendAccountRecoveryEmailRequest::Describe(Archive& archive)
{
    archive.Member("Email", Email);
    archive.Member("TitleId", TitleId);
}

// The call goes without a session, so Token is all the body has to tell whose password is changed.
void ResetPasswordRequest::Describe(Archive& archive)
{
    archive.Member("Token", Token);
    archive.Member("Password", Password);
}

void GetPlayerProfileRequest::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
}

void GetPlayerProfileAnswer::Describe(Archive& archive)
{
    archive.Member("Profile", Profile);
}

void GetStatisticsRequest::Describe(Archive& archive)
{
    archive.Member("StatisticNames", StatisticNames);
}

void GetStatisticsAnswer::Describe(Archive& archive)
{
    archive.Member("Statistics", Statistics);
}

// One request takes at most MaxStatistics entries, so 60 values go as 25, 25 and 10. The online
// heartbeat travels here too, as the statistic "timestamp".
void UpdateStatisticsRequest::Describe(Archive& archive)
{
    archive.Member("Statistics", Statistics);
}

void DataRecord::Describe(Archive& archive)
{
    archive.Member("Value", Value);
    archive.Member("LastUpdated", LastUpdated);
    archive.Member("Permission", Permission);
}

void GetUserDataRequest::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("Keys", Keys);
}

void GetUserDataAnswer::Describe(Archive& archive)
{
    archive.Member("Data", Data);
}

// A value may have 32 * 1024 = 32768 bytes and a body 64 KiB. Two values of full length already
// make 65536 bytes before any names or quotes, so they need separate requests.
void UpdateUserDataRequest::Describe(Archive& archive)
{
    archive.Member("Data", Data);
    archive.Member("KeysToRemove", KeysToRemove);
    archive.Member("Permission", Permission);
}

// There is no PlayerId member, unlike in GetUserDataRequest, so this request cannot name another
// player; a body that tries is refused.
void GetUserPublisherDataRequest::Describe(Archive& archive)
{
    archive.Member("Keys", Keys);
}

void UpdateUserPublisherDataRequest::Describe(Archive& archive)
{
    archive.Member("Data", Data);
}

// The friend's id is FriendPlayerId at this level, while the nested Profile has a PlayerId of its
// own.
void FriendInfo::Describe(Archive& archive)
{
    archive.Member("FriendPlayerId", FriendPlayerId);
    archive.Member("Tags", Tags);
    archive.Member("Profile", Profile);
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

// RoomKey is held to the relay's name length by MaxRoomKeyBytes; RoomKeyFault is the check that
// fits it. An invitation to someone who is no confirmed friend fails with NotAFriend.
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

// The list stays short: at most MaxPendingGameInvites (8) wait for a player, and a ninth drops the
// oldest.
void GetGameInvitesAnswer::Describe(Archive& archive)
{
    archive.Member("Invites", Invites);
}

void GetTitleNewsRequest::Describe(Archive& archive)
{
    archive.Member("Count", Count);
}

void NewsEntry::Describe(Archive& archive)
{
    archive.Member("NewsId", NewsId);
    archive.Member("Timestamp", Timestamp);
    archive.Member("Title", Title);
    archive.Member("Body", Body);
}

void GetTitleNewsAnswer::Describe(Archive& archive)
{
    archive.Member("News", News);
}

void GetTitleDataRequest::Describe(Archive& archive)
{
    archive.Member("Keys", Keys);
}

void GetTitleDataAnswer::Describe(Archive& archive)
{
    archive.Member("Data", Data);
}

// A page has at most MaxLeaderboardRows (100) rows, so reading 250 takes three requests with a
// moving StartPosition.
void GetLeaderboardRequest::Describe(Archive& archive)
{
    archive.Member("StatisticName", StatisticName);
    archive.Member("StartPosition", StartPosition);
    archive.Member("MaxResultsCount", MaxResultsCount);
}

// PlayerId takes the place of StartPosition; sending a StartPosition here is refused, as the two
// requests do not share that member.
void GetLeaderboardAroundPlayerRequest::Describe(Archive& archive)
{
    archive.Member("StatisticName", StatisticName);
    archive.Member("PlayerId", PlayerId);
    archive.Member("MaxResultsCount", MaxResultsCount);
}

void LeaderboardEntry::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("DisplayName", DisplayName);
    archive.Member("AvatarUrl", AvatarUrl);
    archive.Member("StatValue", StatValue);
    archive.Member("Position", Position);
}

void GetLeaderboardAnswer::Describe(Archive& archive)
{
    archive.Member("Leaderboard", Leaderboard);
}

void OwnedItem::Describe(Archive& archive)
{
    archive.Member("ItemId", ItemId);
    archive.Member("ItemInstanceId", ItemInstanceId);
    archive.Member("ItemClass", ItemClass);
    archive.Member("CatalogVersion", CatalogVersion);
    archive.Member("DisplayName", DisplayName);
    archive.Member("PurchaseDate", PurchaseDate);
    archive.Member("RemainingUses", RemainingUses);
    archive.Member("UnitCurrency", UnitCurrency);
    archive.Member("UnitPrice", UnitPrice);
}

void GetUserInventoryAnswer::Describe(Archive& archive)
{
    archive.Member("Inventory", Inventory);
    archive.Member("VirtualCurrency", VirtualCurrency);
}

void GetCatalogItemsRequest::Describe(Archive& archive)
{
    archive.Member("CatalogVersion", CatalogVersion);
}

// An item does not say which catalog it is from. The caller knows that from the CatalogVersion it
// asked for, whereas an OwnedItem carries its own.
void CatalogItem::Describe(Archive& archive)
{
    archive.Member("ItemId", ItemId);
    archive.Member("ItemClass", ItemClass);
    archive.Member("DisplayName", DisplayName);
    archive.Member("Tags", Tags);
    archive.Member("ItemImageUrl", ItemImageUrl);
    archive.Member("CustomData", CustomData);
}

void GetCatalogItemsAnswer::Describe(Archive& archive)
{
    archive.Member("Catalog", Catalog);
}

// The mixed capitals belong to the wire names. Making them uniform would change the body that game
// and server exchange.
void FunctionArgument::Describe(Archive& archive)
{
    archive.Member("inputValue", inputValue);
    archive.Member("friendId", friendId);
    archive.Member("CatalogVersion", CatalogVersion);
    archive.Member("ItemIds", ItemIds);
}

// GeneratePlayStreamEvent has to stay described although the server does nothing with it: without
// it, a request that sends the member would be refused as having an unknown one.
void ExecuteFunctionRequest::Describe(Archive& archive)
{
    archive.Member("FunctionName", FunctionName);
    archive.Member("FunctionParameter", FunctionParameter);
    archive.Member("GeneratePlayStreamEvent", GeneratePlayStreamEvent);
}

// statusCode travels inside an answer whose HTTP status is 200, so a 404 here has to be read from
// the body.
void FunctionValue::Describe(Archive& archive)
{
    archive.Member("message", message);
    archive.Member("statusCode", statusCode);
}

void ScriptError::Describe(Archive& archive)
{
    archive.Member("Error", Error);
    archive.Member("Message", Message);
}

// A caller has to look at Error to learn whether the function failed. An absent FunctionResult is
// no sign of it, since some functions give nothing.
void ExecuteFunctionAnswer::Describe(Archive& archive)
{
    archive.Member("FunctionName", FunctionName);
    archive.Member("FunctionResult", FunctionResult);
    archive.Member("Error", Error);
}
void ChallengeReward::Describe(Archive& archive)
{
    archive.Member("id", id);
    archive.Member("catalog", catalog);
    archive.Member("type", type);
}

void Challenge::Describe(Archive& archive)
{
    archive.Member("id", id);
    archive.Member("title", title);
    archive.Member("description", description);
    archive.Member("stat", stat);
    archive.Member("amount", amount);
    archive.Member("dateAdded", dateAdded);
    archive.Member("rewards", rewards);
}

// Only the lists that start anew carry the two reset times. PersistentChallengeList lacks them, so
// a body with nextReset does not read as one.
void ResettableChallengeList::Describe(Archive& archive)
{
    archive.Member("challenges", challenges);
    archive.Member("lastReset", lastReset);
    archive.Member("nextReset", nextReset);
}

void PersistentChallengeList::Describe(Archive& archive)
{
    archive.Member("challenges", challenges);
}

// The four list names begin with a capital while the members inside them do not; both spellings
// are part of the body.
void Challenges::Describe(Archive& archive)
{
    archive.Member("Daily", Daily);
    archive.Member("Weekly", Weekly);
    archive.Member("Monthly", Monthly);
    archive.Member("Persistent", Persistent);
}
}
