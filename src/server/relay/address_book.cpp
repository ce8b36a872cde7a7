#include "server/relay/address_book.h"

#include "server/transport/share_key.h"

#include <algorithm>

namespace Crovask::Server::Relay
{
bool AddressBook::MayFailJoin(const std::string& address)
{
    std::string key = ShareKey(address);
    const std::scoped_lock lock(_mutex);
    return Find(std::move(key)).FailedJoins.Has(1, TokenBucket::Clock::now());
}

void AddressBook::FailedJoin(const std::string& address)
{
    std::string key = ShareKey(address);
    const std::scoped_lock lock(_mutex);
    Find(std::move(key)).FailedJoins.Spend(1, TokenBucket::Clock::now());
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
        if (entry->second.Rooms == 0 && entry->second.FailedJoins.Full(now) && entry->second.NewRooms.Full(now))
            entry = _entries.erase(entry);
        else
            ++entry;
    }
    _sweepAt = std::max<std::size_t>(1024, _entries.size() * 2);
}
}
