#pragma once

#include "protocol/backend/social_messages.h"
#include "runtime/event.h"
#include "runtime/task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Crovask::App
{
struct FriendEntry
{
    static constexpr int NoId = -1;
    static constexpr std::uint64_t NoStorefrontId = ~std::uint64_t{0};

    /// The same person: by the backend's ID when both have one, and otherwise by the storefront's.
    bool operator==(const FriendEntry& other) const
    {
        return Id != NoId && other.Id != NoId ? Id == other.Id : uId != NoStorefrontId && uId == other.uId;
    }

    int Id = NoId;
    std::uint64_t uId = NoStorefrontId;
    std::string Name;
    std::string Avatar;
    bool Online = false;
};

/// An invitation from a friend to the room of a key, as the server hands it over: the inviter's account, which tells
/// apart two friends of one name, his display name and the key.
using GameInvitation = Protocol::Backend::GameInviteEntry;

class IFriendsService
{
public:
    virtual ~IFriendsService() = default;

    /// True once `Friends` has been refreshed.
    virtual Task<bool> GetFriends() = 0;
    virtual void SendInvites(const std::vector<FriendEntry>& recipients, const std::string& roomKey) = 0;
    /// Whether `SendInvites` reaches the friends; a room offers no invitations that would go nowhere.
    virtual bool DeliversInvitations() const { return true; }
    /// The invitations that friends sent to this player since he last asked, oldest first; each comes once.
    virtual Task<std::vector<GameInvitation>> ReceiveInvites()
    {
        return Task<std::vector<GameInvitation>>::FromResult({});
    }

    std::vector<FriendEntry> Friends;
    /// Hears, in words for the player, whatever went wrong with an invitation.
    Event<const std::string&> LogFunctions;
};

class NullFriendsService final : public IFriendsService
{
public:
    Task<bool> GetFriends() override { return Task<bool>::FromResult(true); }
    void SendInvites(const std::vector<FriendEntry>&, const std::string&) override {}
};
}
