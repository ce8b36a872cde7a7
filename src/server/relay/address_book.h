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

    /// What a join by name took for the guess it may be: one of its address's failed joins, and one of its IPv6 /48's
    /// and of the node's where it was held to them.
    struct Guess
    {
        bool Network = false;
        bool Node = false;
    };
    /// Takes a failed join for a join by name from the address before it is answered, all or none: one of its own, one
    /// of its IPv6 /48's and, once one of its joins has found no room within `GuessedLately`, one of the whole node's;
    /// none where one of them is spent. Joins sent together so pass no more than what is left for them. An address that
    /// has not guessed lately is not refused for what the others have guessed.
    std::optional<Guess> TakeGuess(const std::string& address);
    /// The join found no room. A failed join of the node's not taken for it counts all the same.
    void FailedJoin(const std::string& address, Guess taken);
    /// The join found a room, or failed for another reason: what it took is given back.
    void ReturnGuess(const std::string& address, Guess taken);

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
