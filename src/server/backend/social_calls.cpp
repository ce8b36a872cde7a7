/*
 * Answers the calls about friends and game invitations from the `friends`, `players` and
 * `game_invites` tables. A relation is two rows in `friends`, one per player, and the tag in a
 * player's row says what the other is to him: after A asks B, A's row holds B as `Requestee` and
 * B's row holds A as `Requester`. The friend functions read the caller's tag to decide what is
 * allowed, then write or delete both rows in the same transaction, so the two sides change
 * together. Invitations rest on this, since they need `Confirmed` in both rows, and they wait in
 * the table until the invited player fetches them or they expire.
 */
#include "protocol/backend/display_names.h"
#include "server/backend/calls.h"

#include <fmt/format.h>

#include <limits>

namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;
using Store::Rows;
using Store::Session;

// The rows hold every tag, so requests and refusals are listed beside confirmed friends, and the
// caller tells them apart by `Tags`. The least recently changed relation comes first; `friend_id`
// keeps the order stable when two changed in the same millisecond.
GetFriendsListAnswer GetFriendsList(CallContext& context, const Empty&)
{
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run("SELECT f.friend_id, f.tag, p.created, p.last_login, p.display_name, p.avatar_url, "
                           "p.last_beat FROM friends f JOIN players p ON p.id = f.friend_id "
                           "WHERE f.player_id = ? ORDER BY f.updated, f.friend_id",
                           {context.PlayerId});
    });
    GetFriendsListAnswer answer;
    for (std::size_t row = 0; row < rows.Size(); ++row)
    {
        // The reference holds only within this turn of the loop: the next `emplace_back` may move
        // the elements.
        FriendInfo& friendInfo = answer.Friends.emplace_back();
        friendInfo.FriendPlayerId = rows.Text(row, 0);
        friendInfo.Tags = {rows.Text(row, 1)};
        PlayerProfile& profile = friendInfo.Profile;
        profile.PlayerId = friendInfo.FriendPlayerId;
        profile.Created = rows.OptionalInteger(row, 2);
        profile.LastLogin = rows.OptionalInteger(row, 3);
        profile.DisplayName = rows.Text(row, 4);
        profile.AvatarUrl = FileAddress(context, rows.Text(row, 5));
        // A player without a heartbeat gets neither `LastBeat` nor the statistic, rather than a
        // zero that would read as a time.
        if (!rows.IsNull(row, 6))
        {
            friendInfo.LastBeat = rows.Integer(row, 6);
            // In seconds as well, where the game of before the 64 bits reads it, for as long as 32 bits hold them.
            const std::int64_t seconds = *friendInfo.LastBeat / 1000;
            // A beat at 1700000000000 ms gives 1700000000, which fits. From 2147483648000 ms on,
            // the seconds pass 2147483647 and the statistic is left out instead of wrapping to a
            // negative number; `LastBeat` still carries the full value.
            if (seconds <= std::numeric_limits<std::int32_t>::max())
                profile.Statistics.push_back({std::string(HeartbeatStatistic), static_cast<std::int32_t>(seconds)});
        }
    }
    return answer;
}

FindPlayerAnswer FindPlayer(CallContext& context, const FindPlayerRequest& request)
{
    Require(!request.DisplayName.empty(), "No search param supplied");
    RequireText(request.DisplayName, DisplayNames::MaxBytes, "The display name");
    // The match is on the whole name, not a part of it. When several players share the name, the
    // one created first is answered, and the id settles a tie.
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run("SELECT id, display_name, avatar_url FROM players WHERE display_name = ? "
                           "ORDER BY created, id LIMIT 1",
                           {request.DisplayName});
    });
    if (rows.Empty())
        throw BackendError(404, Codes::UserNotFound, "No user found");
    return {rows.Text(0, 0), rows.Text(0, 1), FileAddress(context, rows.Text(0, 2))};
}

// -- Server functions ------------------------------------------------------------------------------------------------
// A refusal inside a function is its script error (`Fail`). The friend functions that answer a status give it in
// their value instead.

std::optional<std::string> TagOf(Session& session, const std::string& playerId, const std::string& friendId)
{
    // No row gives an empty optional, which equals no tag. Callers can therefore compare the
    // result directly: `mine != FriendTags::Requester` is also true when there is no relation at
    // all.
    const Rows rows =
        session.Run("SELECT tag FROM friends WHERE player_id = ? AND friend_id = ?", {playerId, friendId});
    return rows.Empty() ? std::nullopt : std::optional(rows.Text(0, 0));
}

// Writes one direction only, so a change of a relation calls it twice with the ids swapped. An
// existing row is overwritten whatever its tag was, and its new `updated` moves the friend to the
// end of the list.
void SetTag(Session& session, const CallContext& context, const std::string& playerId, const std::string& friendId,
            std::string_view tag)
{
    session.Run("INSERT INTO friends (player_id, friend_id, tag, updated) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (player_id, friend_id) DO UPDATE SET tag = excluded.tag, updated = excluded.updated",
                {playerId, friendId, std::string(tag), context.Now});
}

// Runs before a transaction is opened. It does not look in `players`: `AddFriendRequest` does that
// itself, and the other functions need an existing row instead.
void RequireFriendId(const CallContext& context, const FriendChange& argument)
{
    if (argument.friendId.empty())
        Fail("InvalidArguments", "friendId is missing");
    if (argument.friendId == context.PlayerId)
        Fail("InvalidArguments", "A player cannot be his own friend");
    if (!IsPlayerId(argument.friendId))
        Fail("PlayerNotFound", "No such player");
}

Empty AddFriendRequest(CallContext& context, const FriendChange& argument)
{
    RequireFriendId(context, argument);
    const std::string& other = argument.friendId;
    // Every refusal comes before the first write, and the checks share the transaction with both
    // writes, so the counts and tags they judge are the ones that the request is added to.
    context.Database.Write([&](Session& session) {
        if (session.Run("SELECT 1 FROM players WHERE id = ?", {other}).Empty())
            Fail("PlayerNotFound", "No such player");
        // A `Declinee` tag passes the checks below: whoever declined a request may still ask that
        // player himself, and the two rows are then overwritten.
        const std::optional<std::string> mine = TagOf(session, context.PlayerId, other);
        if (mine == FriendTags::Confirmed)
            Fail("AlreadyFriends", "You are friends already");
        if (mine == FriendTags::Requestee)
            Fail("RequestAlreadySent", "You asked this player already");
        if (mine == FriendTags::Requester)
            Fail("RequestPending", "This player has asked you already: accept his request");
        if (mine == FriendTags::Decliner)
            Fail("RequestDeclined", "This player declined your request");
        const std::int64_t held =
            session.Run("SELECT COUNT(*) FROM friends WHERE player_id = ?", {context.PlayerId}).Integer(0, 0);
        // Rows of any tag count towards the limit, received requests included. With a limit of 50,
        // a player holding 50 rows is refused and one holding 49 is let through. A relation that
        // exists already is exempt, as its row is reused and the list does not grow.
        if (!mine && held >= context.Settings.MaxFriends)
            Fail("TooManyFriends", "Your friends list is full");
        // Nor may strangers fill the other's list with requests he never asked for.
        const std::int64_t waiting = session
                                         .Run("SELECT COUNT(*) FROM friends WHERE player_id = ? AND tag = ?",
                                              {other, std::string(FriendTags::Requester)})
                                         .Integer(0, 0);
        if (waiting >= context.Settings.MaxFriendRequests)
            Fail("TooManyRequests", "This player has too many friend requests waiting");
        SetTag(session, context, context.PlayerId, other, FriendTags::Requestee);
        SetTag(session, context, other, context.PlayerId, FriendTags::Requester);
    });
    return {};
}

/// accept, decline and delete: a change of a relation that must exist, answered with a status of its own.
template <class Change>
FunctionValue ChangeRelation(CallContext& context, const FriendChange& argument, Change change)
{
    RequireFriendId(context, argument);
    // The tag is read in the transaction that changes it, so `change` never decides on a tag read
    // earlier. Its value is what the caller is answered.
    return context.Database.Write([&](Session& session) {
        const std::optional<std::string> mine = TagOf(session, context.PlayerId, argument.friendId);
        return change(session, mine);
    });
}

FunctionValue AcceptFriendRequest(CallContext& context, const FriendChange& argument)
{
    return ChangeRelation(context, argument, [&](Session& session, const std::optional<std::string>& mine) {
        // Only the player who was asked holds `Requester`. The one who sent the request holds
        // `Requestee` and gets the not-found status here, so nobody accepts his own request. No
        // limit is checked, because both rows exist already.
        if (mine != FriendTags::Requester)
            return FunctionValue{"No friend request from this player", Codes::NotFound};
        SetTag(session, context, context.PlayerId, argument.friendId, FriendTags::Confirmed);
        SetTag(session, context, argument.friendId, context.PlayerId, FriendTags::Confirmed);
        return FunctionValue{"Friend request accepted", 200};
    });
}

FunctionValue DeclineFriendRequest(CallContext& context, const FriendChange& argument)
{
    return ChangeRelation(context, argument, [&](Session& session, const std::optional<std::string>& mine) {
        if (mine != FriendTags::Requester)
            return FunctionValue{"No friend request from this player", Codes::NotFound};
        // The caller's row names the other as the one declined, the other's row names the caller
        // as `Decliner`. That second tag is what refuses a repeated request in `AddFriendRequest`.
        SetTag(session, context, context.PlayerId, argument.friendId, FriendTags::Declinee);
        SetTag(session, context, argument.friendId, context.PlayerId, FriendTags::Decliner);
        return FunctionValue{"Friend request declined", 200};
    });
}

FunctionValue DeleteFriend(CallContext& context, const FriendChange& argument)
{
    return ChangeRelation(context, argument, [&](Session& session, const std::optional<std::string>& mine) {
        // Any tag will do, so this also withdraws a request that is still waiting.
        if (!mine)
            return FunctionValue{"This player is not on your list", Codes::NotFound};
        session.Run("DELETE FROM friends WHERE (player_id = ? AND friend_id = ?) OR (player_id = ? AND friend_id = ?)",
                    {context.PlayerId, argument.friendId, argument.friendId, context.PlayerId});
        return FunctionValue{"Friend removed", 200};
    });
}

// -- Game invitations ------------------------------------------------------------------------------------------------

std::int64_t InviteCutoff(const CallContext& context)
{
    // The earliest `sent` that still counts, in milliseconds. At 1000000 with a lifetime of five
    // minutes it is 700000: an invitation sent at 700000 is still delivered, one sent at 699999 is
    // not. Senders delete with `<` and the reader selects with `>=`, so the two agree on the
    // boundary.
    return context.Now - std::chrono::duration_cast<std::chrono::milliseconds>(context.Settings.InviteLifetime).count();
}

Empty InviteFriendToGame(CallContext& context, const InviteFriendToGameRequest& request)
{
    Require(IsPlayerId(request.FriendId), "FriendId is not a player id");
    RequireRule(Rules::RoomKeyFault(request.RoomKey));
    context.Database.Write([&](Session& session) {
        // Both sides say "confirmed" once both agreed; a request, a refusal or a friend who left is no friendship.
        if (TagOf(session, context.PlayerId, request.FriendId) != FriendTags::Confirmed ||
            TagOf(session, request.FriendId, context.PlayerId) != FriendTags::Confirmed)
            throw BackendError(403, Codes::NotAFriend, "Only a friend can be invited");
        // Expired invitations go first, so that they take no place under the cap below.
        session.Run("DELETE FROM game_invites WHERE player_id = ? AND sent < ?",
                    {request.FriendId, InviteCutoff(context)});
        // One invitation is kept per inviter: inviting again replaces the room key and the time
        // instead of adding a row.
        session.Run("INSERT INTO game_invites (player_id, inviter_id, room_key, sent) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (player_id, inviter_id) DO UPDATE SET room_key = excluded.room_key, "
                    "sent = excluded.sent",
                    {request.FriendId, context.PlayerId, request.RoomKey, context.Now});
        // Runs after the insert so that the new invitation is counted too. Were the cap 3, with
        // invitations sent at 10, 20, 30 and 40, the one from 10 would go. At equal times the
        // lower `inviter_id` stays.
        session.Run("DELETE FROM game_invites WHERE player_id = ? AND inviter_id NOT IN (SELECT inviter_id FROM "
                    "game_invites WHERE player_id = ? ORDER BY sent DESC, inviter_id LIMIT ?)",
                    {request.FriendId, request.FriendId, static_cast<std::int64_t>(MaxPendingGameInvites)});
    });
    return {};
}

GetGameInvitesAnswer GetGameInvites(CallContext& context, const Empty&)
{
    // A write, although it answers a question: fetching empties the player's invitations, so each
    // is handed out once. Reading and deleting in one transaction keeps an invitation that arrives
    // in between from being deleted unseen. The delete has no cutoff and clears the expired ones
    // as well.
    const Rows rows = context.Database.Write([&](Session& session) {
        Rows found = session.Run("SELECT i.inviter_id, p.display_name, i.room_key, i.sent FROM game_invites i "
                                 "JOIN players p ON p.id = i.inviter_id WHERE i.player_id = ? AND i.sent >= ? "
                                 "ORDER BY i.sent, i.inviter_id",
                                 {context.PlayerId, InviteCutoff(context)});
        session.Run("DELETE FROM game_invites WHERE player_id = ?", {context.PlayerId});
        return found;
    });
    GetGameInvitesAnswer answer;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        answer.Invites.push_back({.InviterId = rows.Text(row, 0),
                                  .InviterName = rows.OptionalText(row, 1).value_or(""),
                                  .RoomKey = rows.Text(row, 2),
                                  .Sent = rows.Integer(row, 3)});
    return answer;
}
}

// The handlers above are local to this source, so a call is reached only through its registration
// here.
void AddSocialCalls(CallTable& calls)
{
    calls.Register<Api::GetFriendsList>(&GetFriendsList);
    calls.Register<Api::FindPlayer>(&FindPlayer);
    calls.Register<Api::AddFriendRequest>(&AddFriendRequest);
    calls.Register<Api::AcceptFriendRequest>(&AcceptFriendRequest);
    calls.Register<Api::DeclineFriendRequest>(&DeclineFriendRequest);
    calls.Register<Api::DeleteFriend>(&DeleteFriend);
    calls.Register<Api::InviteFriendToGame>(&InviteFriendToGame);
    calls.Register<Api::GetGameInvites>(&GetGameInvites);
}
}
