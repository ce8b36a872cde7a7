/*
 * Maps names to factories for reading and classes to names for writing. Add fills both directions,
 * Create uses the first, and NameOf tries the address of the type_info before comparing the types
 * themselves.
 */
#include "runtime/type_table.h"

#include "runtime/error.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Crovask
{
void TypeTable::Add(std::string name, const std::type_info& typeInfo, Factory factory)
{
    Require<std::logic_error>(_factories.emplace(name, factory).second, "The type {} is listed twice", name);
    // A class added under a second name can be created by either, but is written under the first.
    if (_names.emplace(typeInfo, name).second)
        _namesByAddress.emplace(&typeInfo, std::move(name));
}

std::unique_ptr<Record> TypeTable::Create(std::string_view name) const
{
    const auto found = _factories.find(name);
    return found == _factories.end() ? nullptr : found->second();
}

std::string_view TypeTable::NameOf(const Record& record) const
{
    const std::type_info& type = typeid(record);
    if (const auto known = _namesByAddress.find(&type); known != _namesByAddress.end())
        return known->second;
    const auto found = _names.find(type);
    if (found == _names.end())
        Fail<std::logic_error>("The type {} is not listed for writing", ShortTypeName(typeid(record)));
    return found->second;
}

std::vector<std::string> TypeTable::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : _factories)
        names.push_back(name);
    return names;
}

std::string ShortTypeName(const std::type_info& type)
{
    // __cxa_demangle allocates with malloc, hence free; on failure it returns null and the raw
    // name stands in.
    const std::unique_ptr<char, void (*)(void*)> spelt(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                       std::free);
    const std::string_view name = spelt ? spelt.get() : type.name();
    // Template arguments are cut off for the search alone: A::B<C::D> gives B<C::D>, not D>.
    const std::size_t lastColon = name.substr(0, name.find('<')).rfind(':');
    return std::string(lastColon == std::string_view::npos ? name : name.substr(lastColon + 1));
}
}
