#include "server/relay/address_book.h"

#include "server/transport/share_key.h"

#include <boost/asio/ip/address_v6.hpp>

#include <algorithm>

namespace Crovask::Server::Relay
{
AddressBook::AddressBook(const RelayLimits& limits)
    : _limits(limits),
      _nodeFailedJoins(static_cast<double>(limits.FailedJoinsPerNodeAMinute),
                       static_cast<double>(limits.FailedJoinsPerNodeAMinute) / 60)
{}

std::optional<AddressBook::Guess> AddressBook::TakeGuess(const std::string& address)
{
    std::string key = ShareKey(address);
    const TokenBucket::Clock::time_point now = TokenBucket::Clock::now();
    const std::scoped_lock lock(_mutex);
    // Swept first, if at all: a sweep once the entry or the network has been found could forget it while it is used.
    if (std::max(_entries.size(), _networks.size()) >= _sweepAt)
        Sweep();
    Entry& entry = Find(std::move(key));
    TokenBucket* network = NetworkOf(address);
    const Guess guess{.Network = network != nullptr, .Node = entry.GuessedSince(now)};
    if (!entry.FailedJoins.Has(1, now) || (network && !network->Has(1, now)) ||
        (guess.Node && !_nodeFailedJoins.Has(1, now)))
        return std::nullopt;
    entry.FailedJoins.Spend(1, now);
    if (network)
        network->Spend(1, now);
    if (guess.Node)
        _nodeFailedJoins.Spend(1, now);
    return guess;
}

void AddressBook::FailedJoin(const std::string& address, Guess taken)
{
    std::string key = ShareKey(address);
    const TokenBucket::Clock::time_point now = TokenBucket::Clock::now();
    const std::scoped_lock lock(_mutex);
    Find(std::move(key)).FailedAt = now;
    if (!taken.Node)
        _nodeFailedJoins.Spend(1, now);
}

void AddressBook::ReturnGuess(const std::string& address, Guess taken)
{
    // An entry or a network forgotten meanwhile had refilled, and is owed nothing; one made anew since may be given a
    // guess it is not owed, once for such a join, which only a join on its way for longer than a refill can meet.
    const std::string key = ShareKey(address);
    const std::scoped_lock lock(_mutex);
    if (const auto found = _entries.find(key); found != _entries.end())
        found->second.FailedJoins.Refund(1);
    if (const auto network = taken.Network ? _networks.find(Network48Of(address)) : _networks.end();
        network != _networks.end())
        network->second.Refund(1);
    if (taken.Node)
        _nodeFailedJoins.Refund(1);
}

std::string Network48Of(const std::string& address)
{
    namespace ip = boost::asio::ip;
    const std::size_t percent = address.find('%');
    boost::system::error_code error;
    const ip::address_v6 v6 = ip::make_address_v6(address.substr(0, percent), error);
    if (error || v6.is_v4_mapped())
        return {};
    ip::address_v6::bytes_type bytes = v6.to_bytes();
    std::fill(bytes.begin() + 6, bytes.end(), 0);
    std::string key = ip::address_v6(bytes).to_string() + "/48";
    if (percent != std::string::npos)
        key += address.substr(percent);
    return key;
}

TokenBucket* AddressBook::NetworkOf(const std::string& address)
{
    std::string key = Network48Of(address);
    if (key.empty())
        return nullptr;
    if (_networks.size() >= _sweepAt)
        Sweep();
    const double perHour = static_cast<double>(_limits.FailedJoinsPerNetworkAnHour);
    return &_networks.try_emplace(std::move(key), perHour, perHour / 3600).first->second;
}

AddressBook::Rooms AddressBook::TakeRoom(const std::string& address)
{
    std::string key = ShareKey(address);
    const std::scoped_lock lock(_mutex);
    Entry& entry = Find(std::move(key));
    if (entry.Rooms >= _limits.RoomsPerAddress)
        return Rooms::AllHeld;
    if (!entry.NewRooms.Take(1, TokenBucket::Clock::now()))
        return Rooms::TooFast;
    ++entry.Rooms;
    return Rooms::Taken;
}

void AddressBook::ReturnRoom(const std::string& address, bool made)
{
    const std::string key = ShareKey(address);
    const std::scoped_lock lock(_mutex);
    const auto found = _entries.find(key);
    if (found == _entries.end())
        return;
    if (found->second.Rooms > 0)
        --found->second.Rooms;
    if (!made)
        found->second.NewRooms.Refund(1);
}

AddressBook::Entry& AddressBook::Find(std::string key)
{
    if (_entries.size() >= _sweepAt)
        Sweep();
    const double failedJoins = static_cast<double>(_limits.FailedJoinsPerMinute);
    return _entries
        .try_emplace(std::move(key),
                     Entry{.FailedJoins = TokenBucket(failedJoins, failedJoins / 60),
                           .NewRooms = TokenBucket(static_cast<double>(_limits.NewRoomsPerAddress),
                                                   static_cast<double>(_limits.NewRoomsPerAddressAMinute) / 60)})
        .first->second;
}

void AddressBook::Sweep()
{
    const TokenBucket::Clock::time_point now = TokenBucket::Clock::now();
    for (auto entry = _entries.begin(); entry != _entries.end();)
    {
        // An address that guessed lately is kept for that, or it would be free of the node's count by waiting to be
        // forgotten.
        if (entry->second.Rooms == 0 && entry->second.FailedJoins.Full(now) && entry->second.NewRooms.Full(now) &&
            !entry->second.GuessedSince(now))
            entry = _entries.erase(entry);
        else
            ++entry;
    }
    for (auto network = _networks.begin(); network != _networks.end();)
        network = network->second.Full(now) ? _networks.erase(network) : std::next(network);
    _sweepAt = std::max<std::size_t>(1024, std::max(_entries.size(), _networks.size()) * 2);
}
}
