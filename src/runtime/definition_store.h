#pragma once

#include "runtime/error.h"
#include "runtime/record.h"
#include "runtime/type_table.h"

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Crovask
{
/// A JSON list of records, each with a "$type" and a "Name".
struct DataFile
{
    std::string Name;
    std::string Text;
};

/// Every ".json" file below the folder, named by its path from there, in the order of those names.
std::vector<DataFile> ReadDataFiles(const std::filesystem::path& folder);

/// Owns the definitions of a set of data files. They name each other freely, across files and in any order; a name
/// need only be unique within its kind.
class DefinitionStore
{
public:
    /// Bad data is a `DataError` with the file, the place and the reason.
    DefinitionStore(const TypeTable& types, std::span<const DataFile> files);

    /// The definitions of every kind that bear the name.
    std::span<const Definition* const> Named(std::string_view name) const;

    /// The file and the name of one of this store's definitions, to begin a message with.
    const std::string& PlaceOf(const Definition& definition) const;

    template <class T>
    const T* Find(std::string_view name) const
    {
        for (const Definition* definition : Named(name))
        {
            if (const auto* found = dynamic_cast<const T*>(definition))
                return found;
        }
        return nullptr;
    }

    template <class T>
    const T& Get(std::string_view name) const
    {
        const T* found = Find<T>(name);
        if (!found)
            Fail("There is no {} named \"{}\"", ShortTypeName(typeid(T)), name);
        return *found;
    }

    /// In the order of the files.
    template <class T>
    std::vector<const T*> All() const
    {
        std::vector<const T*> all;
        for (const auto& definition : _definitions)
        {
            if (const auto* found = dynamic_cast<const T*>(definition.get()))
                all.push_back(found);
        }
        return all;
    }

private:
    void Declare(const TypeTable& types, Archive& archive);

    std::vector<std::unique_ptr<Definition>> _definitions;
    /// In the order of `_definitions`.
    std::vector<std::string> _places;
    std::map<std::string, std::vector<const Definition*>, std::less<>> _byName;
};
}
