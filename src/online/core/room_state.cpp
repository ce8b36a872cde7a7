/*
 * Keeps the room's member list sorted by `RoomOrder`, with lookups by id. An entry is told apart
 * by id and order together, so one id can be listed more than once.
 */
#include "online/core/net_contracts.h"

#include <algorithm>

namespace Crovask::Online
{
void CvkRoomState::Init(std::string name, std::string id, std::string owner, int maxPlayers, RoomType type,
                        std::string inviteKey)
{
    Name = std::move(name);
    Id = std::move(id);
    LeaderId = std::move(owner);
    MaxPlayers = maxPlayers;
    Type = type;
    InviteKey = std::move(inviteKey);
    Members.clear();
}

void CvkRoomState::MemberJoined(CvkNetRoomMember member)
{
    // Only the same id with the same order is a repeat. Id A at order 1 and again at order 4 gives
    // two entries.
    const bool listed = std::ranges::any_of(Members, [&](const CvkNetRoomMember& other) {
        return other.Id == member.Id && other.RoomOrder == member.RoomOrder;
    });
    if (listed)
        return;
    Members.push_back(std::move(member));
    std::ranges::sort(Members, [](const auto& a, const auto& b) { return a.RoomOrder < b.RoomOrder; });
}

std::optional<CvkNetRoomMember> CvkRoomState::MemberLeft(const std::string& memberId)
{
    const auto first = std::ranges::find(Members, memberId, &CvkNetRoomMember::Id);
    if (first == Members.end())
        return std::nullopt;
    // Copied before the erase, which invalidates `first`. Every entry of the id goes, and the one
    // with the lowest order is returned.
    CvkNetRoomMember taken = *first;
    std::erase_if(Members, [&](const CvkNetRoomMember& member) { return member.Id == memberId; });
    return taken;
}

int CvkRoomState::PlayerCount() const
{
    return static_cast<int>(std::ranges::count_if(Members, [](const auto& member) { return !member.IsSpectator(); }));
}

// The pointer leads into `Members`, so it must not be kept across a join or a leave.
const CvkNetRoomMember* CvkRoomState::Find(const std::string& memberId) const
{
    const auto found = std::ranges::find(Members, memberId, &CvkNetRoomMember::Id);
    return found == Members.end() ? nullptr : &*found;
}
}
