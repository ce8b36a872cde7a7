#pragma once

#include "server/transport/share_key.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Crovask::Server
{
/// How many connections each remote address holds, for the share of them that one address may take. An address counts
/// together with the others of its client's network (see `ShareKey`). It keeps only the networks that hold any, and
/// may be used from any thread.
class AddressCounts
{
public:
    void Add(const std::string& address)
    {
        std::string key = ShareKey(address);
        const std::scoped_lock lock(_mutex);
        ++_counts[std::move(key)];
    }

    void Remove(const std::string& address)
    {
        const std::string key = ShareKey(address);
        const std::scoped_lock lock(_mutex);
        if (const auto found = _counts.find(key); found != _counts.end() && --found->second == 0)
            _counts.erase(found);
    }

    std::size_t Of(const std::string& address) const
    {
        const std::string key = ShareKey(address);
        const std::scoped_lock lock(_mutex);
        const auto found = _counts.find(key);
        return found == _counts.end() ? 0 : found->second;
    }

private:
    mutable std::mutex _mutex;
    std::unordered_map<std::string, std::size_t> _counts;
};
}
