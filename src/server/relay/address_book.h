#pragma once

#include "server/relay/connection_guard.h"
#include "server/relay/relay_limits.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Crovask::Server::Relay
{
/// The IPv6 /48 that an address lies in, as text ("2001:db8:1::/48", with the address's zone); empty for any other
/// address. One customer is given a /48, which holds 65,536 /64s, each of them an address to the shares of one.
std::string Network48Of(const std::string& address);

/// What the connections of one address have spent of the node together: the rooms they hold and those they made
/// lately, and the joins that found no room, which are how a stranger would guess the name of a private one. An
/// address spends together with the others of its client's network (see `ShareKey`). Safe from any thread.
class AddressBook
{
public:
    explicit AddressBook(const RelayLimits& limits);

    /// Whether a join from the address may find no room once more: its own failed joins, those of its IPv6 /48 and,
    /// once one of its joins has found no room within `GuessedLately`, those of the whole node. An address that has
    /// not guessed lately is not refused for what the others have guessed.
    bool MayFailJoin(const std::string& address);
    void FailedJoin(const std::string& address);

    enum class Rooms : std::uint8_t
    {
        Taken,
        /// Its connections hold as many as they may.
        AllHeld,
        /// They have made as many new ones as they may for now.
        TooFast
    };
    /// Takes a new room for the address.
    Rooms TakeRoom(const std::string& address);
    /// Gives a room back once it has closed (`made`), or at once when it was not made, which costs the address none
    /// of its new rooms.
    void ReturnRoom(const std::string& address, bool made);

    /// How long an address that a join found no room from is held to the node's count, and its entry kept for it.
    static constexpr std::chrono::hours GuessedLately{1};

private:
    struct Entry
    {
        TokenBucket FailedJoins;
        TokenBucket NewRooms;
        std::size_t Rooms = 0;
        /// When a join from it last found no room.
        std::optional<TokenBucket::Clock::time_point> FailedAt;

        bool GuessedSince(TokenBucket::Clock::time_point now) const
        {
            return FailedAt && now - *FailedAt < GuessedLately;
        }
    };

    /// The entry of a network's key, made when it has none.
    Entry& Find(std::string key);
    /// Forgets the networks that hold nothing and owe nothing.
    void Sweep();

    /// The failed joins of the /48 of an IPv6 address, made when it has none; none for any other address.
    TokenBucket* NetworkOf(const std::string& address);

    const RelayLimits& _limits;
    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, TokenBucket> _networks;
    TokenBucket _nodeFailedJoins;
    std::size_t _sweepAt = 1024;
};
}
