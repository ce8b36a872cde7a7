/*
 * Follows one room from joining to leaving and checks the local copy a client keeps of it. Enter
 * fills the mirror from RoomJoined, Apply folds in each later message and returns what kind of
 * news it was, and Leave empties it. The steps share one mirror, so each begins with the state the
 * earlier ones left, and moving one can break those after it.
 */
#include "protocol/relay/room_mirror.h"

#include <gtest/gtest.h>

namespace Crovask::Protocol::Relay
{
namespace
{
// Every member starts with Ready at 0, which lets a later change to 1 be seen.
Member Someone(int actor, std::string id)
{
    return {.Actor = actor, .UserId = std::move(id), .Name = "Someone", .MemberProperties = {{"Ready", 0}}};
}

// Builds a message and lets the callback fill it, so that it can be passed to Apply within one
// expression. The message type has to be named by the caller, as it cannot be deduced from a
// generic lambda.
template <class M>
M With(auto fill)
{
    M message;
    fill(message);
    return message;
}
}

TEST(RoomMirror, FollowsTheRoomsNewsInItsOrderAndMergesWhatChangedAsTheRelayDoes)
{
    RoomMirror mirror;
    EXPECT_EQ(mirror.Apply(With<MemberJoined>([](auto& m) { m.Who = Someone(3, "c"); })).What,
              RoomMirror::News::Kind::None)
        << "nothing is kept outside a room";

    RoomJoined joined;
    // The local player is actor 2 while the leader is actor 1, so the mirror must not count itself
    // as leader until LeaderChanged names 2.
    joined.Actor = 2;
    joined.Room.Name = "7";
    joined.Room.LeaderActor = 1;
    joined.Room.RoomProperties = {{"started", 0}, {"resets", 1}};
    joined.Room.Members = {Someone(1, "a"), Someone(2, "b")};
    mirror.Enter(joined);
    EXPECT_EQ(mirror.LocalPlayer()->UserId, "b");
    EXPECT_FALSE(mirror.IsLeader());

    using Kind = RoomMirror::News::Kind;
    EXPECT_EQ(mirror.Apply(With<MemberJoined>([](auto& m) { m.Who = Someone(3, "c"); })).What, Kind::Entered);
    // Leaving with Inactive set keeps the member and his seat in the list, and is therefore told
    // as a change of activity and not as Left.
    EXPECT_EQ(mirror
                  .Apply(With<MemberLeft>([](auto& m) {
                      m.Actor = 3;
                      m.Inactive = true;
                  }))
                  .What,
              Kind::ActivityChanged);
    EXPECT_TRUE(mirror.PlayerByActor(3)->Inactive);
    EXPECT_EQ(mirror.Apply(With<MemberJoined>([](auto& m) { m.Who = Someone(3, "c"); })).What, Kind::ActivityChanged)
        << "a member back in his seat is not listed twice";
    EXPECT_EQ(mirror.Players().size(), 3U);

    // A member whose line has gone quiet is still there; once it is down, he is no longer quiet but inactive.
    const auto quiet = [&](int actor, bool isQuiet) {
        return mirror.Apply(With<MemberQuiet>([&](auto& m) {
            m.Actor = actor;
            m.Quiet = isQuiet;
        }));
    };
    EXPECT_EQ(quiet(1, true).What, Kind::ActivityChanged);
    EXPECT_TRUE(mirror.PlayerByActor(1)->Quiet);
    EXPECT_FALSE(mirror.PlayerByActor(1)->Inactive);
    EXPECT_EQ(quiet(1, true).What, Kind::None) << "no news twice";
    EXPECT_EQ(quiet(1, false).What, Kind::ActivityChanged);
    EXPECT_FALSE(mirror.PlayerByActor(1)->Quiet);
    // Made quiet once more so that the departure that follows has a flag to clear.
    quiet(1, true);
    mirror.Apply(With<MemberLeft>([](auto& m) {
        m.Actor = 1;
        m.Inactive = true;
    }));
    EXPECT_FALSE(mirror.PlayerByActor(1)->Quiet);
    EXPECT_EQ(quiet(1, true).What, Kind::None) << "an inactive member is not quiet";
    mirror.Apply(With<MemberJoined>([](auto& m) { m.Who = Someone(1, "a"); }));

    const auto changed = mirror.Apply(With<MemberChanged>([](auto& m) {
        m.Actor = 1;
        m.Changes = {{"Ready", 1}};
    }));
    EXPECT_EQ(changed.What, Kind::MemberChanged);
    // The news carries the member with the change already merged in.
    EXPECT_EQ(changed.Member.Property("Ready"), 1);

    // The room's news holds its settings and only the properties that changed, never its members or leader.
    mirror.Apply(With<RoomChanged>([](auto& m) {
        m.Room.MaxMembers = 6;
        m.Room.RoomProperties = {{"started", 1}, {"spectatorcount", 0}};
        m.ChangedKeys = {"started", "spectatorcount", "MaxMembers"};
    }));
    // Started is replaced where it stands, resets keeps its 1 although the message does not
    // mention it, and spectatorcount joins at the end.
    EXPECT_EQ(mirror.Room()->RoomProperties, (Properties{{"started", 1}, {"resets", 1}, {"spectatorcount", 0}}));
    EXPECT_EQ(mirror.Room()->MaxMembers, 6);
    // The message left its leader and members unset, so copying its room whole would have lost
    // leader 1 and the three players.
    EXPECT_EQ(mirror.Room()->LeaderActor, 1);
    EXPECT_EQ(mirror.Players().size(), 3U);

    mirror.Apply(With<LeaderChanged>([](auto& m) { m.Actor = 2; }));
    EXPECT_TRUE(mirror.IsLeader());
    // This time Inactive is not set, so the member is really removed. The news must hold its own
    // copy of him, because the lookup below finds nothing.
    const auto left = mirror.Apply(With<MemberLeft>([](auto& m) { m.Actor = 1; }));
    EXPECT_EQ(left.What, Kind::Left);
    EXPECT_EQ(left.Member.UserId, "a") << "told as he was";
    EXPECT_EQ(mirror.PlayerByActor(1), nullptr);

    mirror.Leave();
    EXPECT_EQ(mirror.Room(), nullptr);
    EXPECT_TRUE(mirror.Players().empty());
}
}
