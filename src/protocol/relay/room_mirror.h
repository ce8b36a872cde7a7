#pragma once

#include "protocol/relay/relay_messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Protocol::Relay
{
/// A member of the joined room as the relay describes him.
struct RelayPlayer
{
    std::optional<std::int64_t> Property(std::string_view key) const;

    int Actor = 0;
    std::string UserId;
    std::string Name;
    bool Inactive = false;
    Properties Properties;
    bool IsLocal = false;
    /// While inactive, as the relay's snapshot at the join gave it: the milliseconds then left of his time-to-live.
    /// None for a loss heard as it happened.
    std::optional<int> TimeLeft;
    /// While active: the relay has not heard from him for a few seconds.
    bool Quiet = false;
};

/// What a client knows of the room it has joined: the relay's snapshot at the join, brought up to date by the news of
/// the room that follows it, in its order, and merged as the relay merges. It holds nothing outside a room.
class RoomMirror
{
public:
    /// What one message of the relay did to the room.
    struct News
    {
        enum class Kind
        {
            None,
            /// A new member is listed.
            Entered,
            /// A listed member's connection ended, and he is kept for his time-to-live; or he came back.
            ActivityChanged,
            /// The member has gone for good and is no longer listed.
            Left,
            MemberChanged,
            RoomChanged,
            LeaderChanged,
        };

        Kind What = Kind::None;
        /// The member concerned, as he is now; one who left as he was.
        RelayPlayer Member;
    };

    void Enter(const RoomJoined& joined);
    void Leave();
    /// Applies the relay's news of the room; with no room, it changes nothing.
    News Apply(const MemberJoined& entered);
    News Apply(const MemberLeft& gone);
    News Apply(const MemberQuiet& quiet);
    News Apply(const MemberChanged& changed);
    News Apply(const RoomChanged& change);
    News Apply(const LeaderChanged& leader);
    /// Counts an event of the room off the cached ones that the join said would follow it: true for the last of them.
    bool Replayed();
    /// The room's cached events that the join said would follow it have not all come yet.
    bool Replaying() const { return _replaying > 0; }

    /// None outside a room.
    const RoomSnapshot* Room() const { return _room ? &*_room : nullptr; }
    std::optional<std::int64_t> RoomProperty(std::string_view key) const;
    const std::vector<RelayPlayer>& Players() const { return _players; }
    const RelayPlayer* PlayerByActor(int actor) const;
    const RelayPlayer* LocalPlayer() const;
    bool IsLeader() const;

private:
    RelayPlayer MakePlayer(const Member& member) const;

    std::optional<RoomSnapshot> _room;
    std::vector<RelayPlayer> _players;
    int _localActor = 0;
    int _replaying = 0;
};
}
