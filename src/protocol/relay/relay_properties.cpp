/*
 * Looks up and merges properties held as a list of key and value pairs, searched from the front.
 * Merging changes values in place and appends new keys, so the order of the keys already held
 * never changes, and no key is removed.
 */
#include "protocol/relay/relay_properties.h"

#include <algorithm>

namespace Crovask::Protocol::Relay
{
namespace
{
auto Find(Properties& properties, std::string_view key)
{
    return std::ranges::find(properties, key, &Properties::value_type::first);
}
}

std::optional<std::int64_t> FindProperty(const Properties& properties, std::string_view key)
{
    const auto found = std::ranges::find(properties, key, &Properties::value_type::first);
    return found == properties.end() ? std::nullopt : std::optional(found->second);
}

void MergeProperties(Properties& properties, const Properties& changes, std::size_t limit)
{
    for (const auto& [key, value] : changes)
    {
        // The limit is asked only for a new key. With a limit of 2 and keys a and b held, changes
        // to b and c set b and drop c.
        if (const auto found = Find(properties, key); found != properties.end())
            found->second = value;
        else if (properties.size() < limit)
            properties.emplace_back(key, value);
    }
}

std::size_t MergedSize(const Properties& properties, const Properties& changes)
{
    std::size_t size = properties.size();
    for (const auto& change : changes)
    {
        if (!FindProperty(properties, change.first))
            ++size;
    }
    return size;
}
}
