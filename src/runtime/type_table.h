#pragma once

#include "runtime/record.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Crovask
{
/// The class's name without its namespaces.
std::string ShortTypeName(const std::type_info& type);

/// The closed list of classes that data may name. Nothing outside it can be built from a file or a message.
class TypeTable
{
public:
    template <class T>
    void Add(std::string name)
    {
        Add(std::move(name), typeid(T), []() -> std::unique_ptr<Record> { return std::make_unique<T>(); });
    }

    /// For classes that data calls by their own names.
    template <class... T>
    void AddByClassName()
    {
        (Add<T>(ShortTypeName(typeid(T))), ...);
    }

    /// Null for a name that is not in the table.
    std::unique_ptr<Record> Create(std::string_view name) const;

    /// Fails for a class that is not in the table.
    std::string_view NameOf(const Record& record) const;

    std::vector<std::string> Names() const;

private:
    using Factory = std::unique_ptr<Record> (*)();

    void Add(std::string name, const std::type_info& typeInfo, Factory factory);

    std::map<std::string, Factory, std::less<>> _factories;
    std::map<std::type_index, std::string> _names;
    /// The same names by the address of the class's `type_info`, which finds one without comparing names. A class can
    /// have a second `type_info` where it comes from another library; `_names` finds that one.
    std::unordered_map<const std::type_info*, std::string> _namesByAddress;
};
}
