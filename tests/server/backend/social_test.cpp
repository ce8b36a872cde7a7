/*
 * Tests what players do with one another through the backend: friend requests, finding a player by
 * name, earned items and game invitations. Most social actions are server functions, whose request
 * body Function builds for the ExecuteFunction call. Such a call can refuse in three ways: with a
 * script error in the answer's Error, with a statusCode in its FunctionResult, or with a code for
 * the whole call, and the tests pin down which one applies. Settings take effect through Restart,
 * and time is moved by hand through the fixture's clock.
 */
#include "protocol/backend/backend_codes.h"
#include "protocol/backend/backend_messages.h"
#include "server/backend/backend_fixture.h"

namespace Crovask::Server::Backend
{
namespace
{
namespace Codes = Protocol::Backend::BackendCodes;
using Protocol::Backend::MaxPendingGameInvites;
using Protocol::Backend::MaxRoomKeyBytes;

// Wraps a function's name and argument in the envelope that ExecuteFunction expects, for example
// {"FunctionName":"deleteFriend","FunctionParameter":{"friendId":"..."}}.
std::string Function(std::string_view name, const Json& argument)
{
    return Json{{"FunctionName", name}, {"FunctionParameter", argument}}.dump();
}

}

// Takes one pair of players through request, acceptance and deletion, and another through a
// refusal. The steps build on each other, since each one starts from the tags that the one before
// left.
TEST_P(BackendTest, FriendRequestsTagBothSidesAndAnswerAsTheClientExpects)
{
    const Player mina = NewPlayer();
    const Player lucy = NewPlayer();
    const Player vlad = NewPlayer();
    Ok("UpdateDisplayName", R"({"DisplayName":"Lucy"})", lucy.Token);
    Ok("UpdateStatistics", R"({"Statistics":[{"StatisticName":"timestamp","Value":1798642500}]})", lucy.Token);
    const auto call = [&](const Player& caller, std::string_view name, const std::string& other) {
        return Ok("ExecuteFunction", Function(name, {{"friendId", other}}), caller.Token);
    };
    // Gives null if the other player is not on the reader's list, which is how the test sees a
    // deletion. The return type is spelled out because the two returns have different types.
    const auto tagOf = [&](const Player& reader, const std::string& other) -> Json {
        const Json list = Ok("GetFriendsList", "{}", reader.Token);
        for (const Json& entry : list["Friends"])
            if (entry["FriendPlayerId"] == other)
                return entry["Tags"];
        return nullptr;
    };

    EXPECT_TRUE(call(mina, "addFriendRequest", lucy.Id)["Error"].is_null());
    // A tag says what the other player is to the reader: the asker sees a requestee, and the one
    // asked sees a requester.
    EXPECT_EQ(tagOf(mina, lucy.Id), Json::array({"requestee"}));
    EXPECT_EQ(tagOf(lucy, mina.Id), Json::array({"requester"}));
    EXPECT_EQ(call(mina, "addFriendRequest", lucy.Id)["Error"]["Error"], "RequestAlreadySent");
    EXPECT_EQ(call(mina, "addFriendRequest", mina.Id)["Error"]["Error"], "InvalidArguments");
    EXPECT_EQ(call(mina, "addFriendRequest", "0000000000000000")["Error"]["Error"], "PlayerNotFound");

    // Only the one who was asked can accept. The call itself succeeds, and the 404 is a statusCode
    // inside the function's result.
    EXPECT_EQ(call(mina, "acceptFriendRequest", lucy.Id)["FunctionResult"]["statusCode"], 404) << "not his to accept";
    EXPECT_EQ(call(lucy, "acceptFriendRequest", mina.Id)["FunctionResult"],
              (Json{{"message", "Friend request accepted"}, {"statusCode", 200}}));
    EXPECT_EQ(tagOf(mina, lucy.Id), Json::array({"confirmed"}));
    EXPECT_EQ(tagOf(lucy, mina.Id), Json::array({"confirmed"}));

    const Json entry = Ok("GetFriendsList", "{}", mina.Token)["Friends"][0];
    EXPECT_EQ(entry["Profile"]["DisplayName"], "Lucy");
    // The beat is when the server heard it, by its clock, in 64 bits, and in seconds beside it.
    EXPECT_EQ(entry["LastBeat"], 1798642800000);
    // The client sent 1798642500, yet the friend sees 1798642800, which is LastBeat's
    // 1798642800000 milliseconds divided by 1000. The client's own time is not used.
    EXPECT_EQ(entry["Profile"]["Statistics"], Json::parse(R"([{"StatisticName":"timestamp","Value":1798642800}])"));
    EXPECT_EQ(Ok("GetStatistics", R"({"StatisticNames":["timestamp"]})", lucy.Token)["Statistics"].size(), 0U)
        << "the beat is no statistic";

    call(vlad, "addFriendRequest", mina.Id);
    EXPECT_EQ(call(mina, "declineFriendRequest", vlad.Id)["FunctionResult"]["statusCode"], 200);
    // A refusal keeps the entry on both lists under new tags. That is what lets the repeated
    // request below be answered with RequestDeclined instead of starting afresh.
    EXPECT_EQ(tagOf(mina, vlad.Id), Json::array({"declinee"}));
    EXPECT_EQ(tagOf(vlad, mina.Id), Json::array({"decliner"}));
    EXPECT_EQ(call(vlad, "addFriendRequest", mina.Id)["Error"]["Error"], "RequestDeclined");

    EXPECT_EQ(call(lucy, "deleteFriend", mina.Id)["FunctionResult"]["statusCode"], 200);
    // One side's deletion removes the entry from the other's list as well, so a second deletion
    // finds nothing and reports 404.
    EXPECT_TRUE(tagOf(mina, lucy.Id).is_null());
    EXPECT_EQ(call(lucy, "deleteFriend", mina.Id)["FunctionResult"],
              (Json{{"message", "This player is not on your list"}, {"statusCode", 404}}));
    EXPECT_EQ(call(lucy, "declineFriendRequest", mina.Id)["FunctionResult"]["statusCode"], 404);

    // An unknown function fails the whole call with code 404, unlike the 404 statusCode above,
    // which came inside a successful answer.
    EXPECT_EQ(Code("ExecuteFunction", Function("runAnything", Json::object()), mina.Token), 404);
    // A field that the function does not know is refused, not ignored, even beside a valid
    // friendId.
    EXPECT_EQ(Code("ExecuteFunction", Function("deleteFriend", {{"friendId", lucy.Id}, {"sql", "1"}}), mina.Token),
              1000);
}

TEST_P(BackendTest, AServerFunctionRefusesWithItsScriptErrorOrWithTheCodeOfTheCheckThatFailed)
{
    const Player mina = NewPlayer();
    // Uses Call, which gives the status with the body, since the last case is answered with 400.
    const auto usage = [&](std::string_view title) {
        return Call("ExecuteFunction", Function("trackTitleUsage", {{"inputValue", title}}), mina.Token);
    };
    EXPECT_EQ(
        usage("ANDROID_CROVASK"),
        (std::pair{200, Json{{"FunctionName", "trackTitleUsage"}, {"FunctionResult", nullptr}, {"Error", nullptr}}}));
    // An empty title is the function's own script error, while a title with a space in it fails
    // the parameter check below and gets a code for the whole call.
    EXPECT_EQ(usage("").second["Error"], (Json{{"Error", "InvalidArguments"}, {"Message", "inputValue is missing"}}));
    const auto [status, refused] = usage("ANDROID CROVASK");
    EXPECT_EQ(status, 400);
    EXPECT_EQ(refused["Code"], Codes::InvalidParams) << "not an InvalidArguments script error";
    EXPECT_EQ(refused["Message"], "inputValue may hold only letters, digits and _-.:");
}

// The allowance limits the unanswered requests that wait for one player, whoever sent them.
TEST_P(BackendTest, StrangersFillNobodysListWithRequestsBeyondItsAllowance)
{
    // The setting has to be changed before Restart, so that the backend starts with it.
    settings.MaxFriendRequests = 2;
    Restart();
    const Player target = NewPlayer();
    const auto ask = [&](const Player& asker) {
        return Ok("ExecuteFunction", Function("addFriendRequest", {{"friendId", target.Id}}), asker.Token)["Error"];
    };
    const Player first = NewPlayer();
    const Player second = NewPlayer();
    const Player third = NewPlayer();
    EXPECT_TRUE(ask(first).is_null());
    EXPECT_TRUE(ask(second).is_null());
    EXPECT_EQ(ask(third)["Error"], "TooManyRequests");
    // Answering one makes room for the next.
    Ok("ExecuteFunction", Function("declineFriendRequest", {{"friendId", first.Id}}), target.Token);
    // The request that was refused a moment ago now succeeds, so the refusal left no entry behind
    // that would count as already sent.
    EXPECT_TRUE(ask(third).is_null());
    // Three entries with an allowance of two: the declined one stays on the list but no longer
    // counts, beside the two that wait.
    EXPECT_EQ(Ok("GetFriendsList", "{}", target.Token)["Friends"].size(), 3U);
}

TEST_P(BackendTest, PlayersAreFoundByTheirExactDisplayName)
{
    const Player mina = NewPlayer();
    const Player lucy = NewPlayer();
    Ok("UpdateDisplayName", R"({"DisplayName":"Lucy W."})", lucy.Token);
    Ok("UpdateAvatarUrl", R"({"ImageUrl":"http://127.0.0.1/files/avatars/crescent.png"})", lucy.Token);
    const Json found = Ok("FindPlayer", R"({"DisplayName":"Lucy W."})", mina.Token);
    // Compares the whole answer, so a further field that told a stranger more about the player
    // would fail here.
    EXPECT_EQ(found, (Json{{"PlayerId", lucy.Id},
                           {"DisplayName", "Lucy W."},
                           {"AvatarUrl", "http://127.0.0.1/files/avatars/crescent.png"}}));
    // Another case of the letters is another name, which is simply not found (1001), while an
    // empty name is an invalid request (1000).
    EXPECT_EQ(Code("FindPlayer", R"({"DisplayName":"lucy w."})", mina.Token), 1001);
    EXPECT_EQ(Code("FindPlayer", R"({"DisplayName":""})", mina.Token), 1000);
    EXPECT_EQ(Code("UpdateAvatarUrl", "{\"ImageUrl\":\"javascript:alert(1)\"}", lucy.Token), 1000);
}

// The server decides from the player's stored statistics whether an item is earned; asking for it
// is not enough.
TEST_P(BackendTest, ItemsAreGrantedOnlyForAChallengeThePlayerReached)
{
    const Player player = NewPlayer();
    // Returns the script error, which is null when the items were granted.
    const auto grant = [&](const std::vector<std::string>& items) {
        return Ok("ExecuteFunction", Function("grantUserItems", {{"CatalogVersion", "Ranks"}, {"ItemIds", items}}),
                  player.Token)["Error"];
    };
    EXPECT_EQ(grant({"rank_novice"})["Error"], "NotEarned");
    EXPECT_EQ(grant({"no_such_rank"})["Error"], "ItemNotFound");
    Ok("UpdateStatistics", R"({"Statistics":[{"StatisticName":"TotalWins","Value":1}]})", player.Token);
    // The same item twice in one request is accepted, and the inventory below shows that it was
    // given once.
    EXPECT_TRUE(grant({"rank_novice", "rank_novice"}).is_null());
    EXPECT_EQ(grant({"rank_veteran"})["Error"], "NotEarned");

    // A weekly challenge counts the week's statistics that the game keeps, and only this week's.
    const auto weekly = [&](std::int64_t lastReset) {
        // The game keeps these statistics as JSON text inside a user data value, so the object is
        // dumped once here and again as part of the request body.
        const Json timed = {
            {"Daily", {{"Stats", Json::array()}, {"LastReset", 0}}},
            {"Weekly", {{"Stats", {{{"Name", "HuntersVictories"}, {"Value", 3}}}}, {"LastReset", lastReset}}},
            {"Monthly", {{"Stats", Json::array()}, {"LastReset", 0}}}};
        Ok("UpdateUserData", Json{{"Data", {{"timedStats", timed.dump()}}}, {"Permission", "Public"}}.dump(),
           player.Token);
    };
    // 7 * 86400 seconds is one week, so this reset lies at 1797811200. The three victories are the
    // same in both calls, so the reset time alone decides whether they count.
    weekly(1798416000 - 7 * 86400);
    EXPECT_EQ(grant({"rank_pathfinder"})["Error"], "NotEarned") << "last week's";
    weekly(1798416000);
    EXPECT_TRUE(grant({"rank_pathfinder"}).is_null());

    const Json inventory = Ok("GetUserInventory", "{}", player.Token)["Inventory"];
    // Two items, from the one duplicated request and the weekly one; the refused requests added
    // nothing.
    ASSERT_EQ(inventory.size(), 2U);
    EXPECT_EQ(inventory[0]["ItemId"], "rank_novice");
    EXPECT_EQ(inventory[0]["CatalogVersion"], "Ranks");
    EXPECT_EQ(inventory[0]["DisplayName"], "Novice Hunter");
}

// Covers who may invite, what a room key may hold, and how invitations are replaced, fetched,
// expired and dropped. The clock moves only where the test adds to it, so the times can be
// compared exactly.
TEST_P(BackendTest, GameInvitationsReachOnlyConfirmedFriendsAndAreHandedOverOnce)
{
    const Player mina = NewPlayer();
    const Player lucy = NewPlayer();
    const Player vlad = NewPlayer();
    Ok("UpdateDisplayName", R"({"DisplayName":"Mina"})", mina.Token);
    // Needs both steps in this order, since an acceptance without a waiting request finds nothing
    // to accept.
    const auto befriend = [&](const Player& asker, const Player& answerer) {
        Ok("ExecuteFunction", Function("addFriendRequest", {{"friendId", answerer.Id}}), asker.Token);
        Ok("ExecuteFunction", Function("acceptFriendRequest", {{"friendId", asker.Id}}), answerer.Token);
    };
    const auto invite = [&](const Player& from, const std::string& to, const std::string& key) {
        return Call("InviteFriendToGame", Json{{"FriendId", to}, {"RoomKey", key}}.dump(), from.Token);
    };
    // Reading takes the invitations away, so each fetch also empties the player's list for the
    // steps after it.
    const auto fetch = [&](const Player& player) { return Ok("GetGameInvites", "{}", player.Token)["Invites"]; };

    // Asked but not answered is no friendship, from either side; nor is a stranger, nor oneself.
    Ok("ExecuteFunction", Function("addFriendRequest", {{"friendId", lucy.Id}}), mina.Token);
    // At this point Mina has asked Lucy without an answer. The pairs are that request from both
    // sides, a stranger, and Mina inviting herself.
    for (const auto& [from, to] : {std::pair{&mina, &lucy}, {&lucy, &mina}, {&vlad, &lucy}, {&mina, &mina}})
    {
        auto [status, answer] = invite(*from, to->Id, "482913");
        EXPECT_EQ(status, 403);
        EXPECT_EQ(answer["Code"], Codes::NotAFriend);
    }
    // The refused invitations must not have been stored for Lucy.
    EXPECT_TRUE(fetch(lucy).empty());

    Ok("ExecuteFunction", Function("acceptFriendRequest", {{"friendId", mina.Id}}), lucy.Token);
    // The body cannot name another inviter: the session's player is the one.
    EXPECT_EQ(Code("InviteFriendToGame",
                   Json{{"FriendId", lucy.Id}, {"RoomKey", "482913"}, {"InviterId", vlad.Id}}.dump(), mina.Token),
              Codes::InvalidParams);
    // An empty key, one with a space, one a byte over the limit and one with a tab: each must be
    // refused although the two are friends by now.
    for (const std::string& key :
         {std::string(), std::string("two words"), std::string(MaxRoomKeyBytes + 1, '7'), std::string("tab\there")})
        EXPECT_EQ(invite(mina, lucy.Id, key).second["Code"], Codes::InvalidParams) << key;
    // A well-formed id that belongs to nobody gets the same code as a stranger's, so the answer
    // does not tell whether such a player exists. An id of the wrong form, as in the next case, is
    // refused for its form.
    EXPECT_EQ(invite(mina, "0000000000000000", "482913").second["Code"], Codes::NotAFriend) << "nobody";
    EXPECT_EQ(invite(mina, "'; DROP TABLE players; --", "482913").second["Code"], Codes::InvalidParams);
    EXPECT_EQ(invite(mina, lucy.Id, "482913").first, 200);
    EXPECT_EQ(invite(mina, lucy.Id, "Moonlit_Crossing").first, 200) << "the newer replaces the older";
    EXPECT_EQ(Code("GetGameInvites", "{}"), Codes::InvalidTicket);

    const Json invites = fetch(lucy);
    ASSERT_EQ(invites.size(), 1U);
    // Sent can equal the clock exactly because the clock has not moved since the invitation was
    // made.
    EXPECT_EQ(
        invites[0],
        (Json{{"InviterId", mina.Id}, {"InviterName", "Mina"}, {"RoomKey", "Moonlit_Crossing"}, {"Sent", now.load()}}));
    EXPECT_TRUE(fetch(lucy).empty()) << "handed over once";
    EXPECT_TRUE(fetch(mina).empty());

    // An invitation expires unfetched.
    invite(mina, lucy.Id, "482913");
    // Goes one millisecond past the lifetime, so a lifetime of 60 seconds would move the clock by
    // 60001.
    now += std::chrono::duration_cast<std::chrono::milliseconds>(settings.InviteLifetime).count() + 1;
    EXPECT_TRUE(fetch(lucy).empty());

    // A player holds only so many, the newest.
    std::vector<Player> friends;
    // Each invitation needs an inviter of its own, since a second one from the same friend would
    // replace the first. The clock advances a second each time, so that their order by age is
    // clear.
    for (std::size_t index = 0; index < MaxPendingGameInvites + 2; ++index)
    {
        friends.push_back(NewPlayer());
        befriend(friends.back(), lucy);
        now += 1000;
        EXPECT_EQ(invite(friends.back(), lucy.Id, fmt::format("{}", 100000 + index)).first, 200);
    }
    const Json held = fetch(lucy);
    ASSERT_EQ(held.size(), MaxPendingGameInvites);
    // Keys 100000 and 100001 were the oldest and gave way. With a limit of 20, 22 would be sent
    // and 100002 to 100021 kept, oldest first.
    EXPECT_EQ(held.front()["RoomKey"], "100002");
    EXPECT_EQ(held.back()["RoomKey"], fmt::format("{}", 100000 + MaxPendingGameInvites + 1));

    // A friendship that ends stops the invitations.
    Ok("ExecuteFunction", Function("deleteFriend", {{"friendId", mina.Id}}), lucy.Token);
    // Lucy ended the friendship, and it is Mina who is refused: the deletion counts for both
    // sides.
    EXPECT_EQ(invite(mina, lucy.Id, "482913").second["Code"], Codes::NotAFriend);
}
}
