/*
 * Loads definitions from a folder of JSON files and finds them by name. ReadDataFiles gathers the
 * texts in a fixed order; the constructor then goes over the records twice, first creating and
 * naming each definition, then letting each describe itself through the reader kept from the first
 * pass. Definitions, places and readers are matched by index, so the three must grow in step.
 */
#include "runtime/definition_store.h"

#include "runtime/files.h"
#include "runtime/json_reader.h"

#include <algorithm>
#include <deque>

namespace Crovask
{
namespace
{
// Names a record for messages: by its quoted name if it has one, else by its index counted from
// zero, as in "units.json: record 3". A record that is no object gets its index too, since find
// then answers end().
std::string PlaceIn(const DataFile& file, const Detail::Json& record, std::size_t index)
{
    const auto name = record.find("Name");
    return name != record.end() && name->is_string() ? fmt::format("{}: {}", file.Name, name->dump())
                                                     : fmt::format("{}: record {}", file.Name, index);
}
}

std::vector<DataFile> ReadDataFiles(const std::filesystem::path& folder)
{
    Require<DataError>(std::filesystem::is_directory(folder), "{}: no such folder", folder.string());
    std::vector<DataFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back({entry.path().lexically_relative(folder).generic_string(), ReadFile(entry.path())});
    }
    // Directory iteration has no set order. Sorting by relative path, with forward slashes, makes
    // the order of the definitions independent of the file system.
    std::ranges::sort(files, {}, &DataFile::Name);
    return files;
}

DefinitionStore::DefinitionStore(const TypeTable& types, std::span<const DataFile> files)
{
    // Every record is declared before any is described, so that each can name all the others.
    std::deque<Detail::Json> documents;
    // A deque leaves its elements in place as it grows, so the records handed to earlier readers
    // stay where they are until the second pass is done.
    std::deque<Detail::JsonReader> readers;
    for (const DataFile& file : files)
    {
        const Detail::Json& records = documents.emplace_back(Detail::ParseJson(file.Text, {.Source = file.Name}));
        Require<DataError>(records.is_array(), "{}: expected a list of records", file.Name);
        for (std::size_t index = 0; index < records.size(); ++index)
        {
            _places.push_back(PlaceIn(file, records[index], index));
            const JsonOptions options{Dialect::Content, _places.back(), this};
            Detail::JsonReader& reader = readers.emplace_back(records[index], options);
            // The object stays open between the passes; EndObject closes it once Describe has read
            // the rest.
            reader.BeginObject();
            Declare(types, reader);
        }
    }

    for (std::size_t index = 0; index < readers.size(); ++index)
    {
        _definitions[index]->Describe(readers[index]);
        readers[index].EndObject();
    }
}

void DefinitionStore::Declare(const TypeTable& types, Archive& archive)
{
    std::string type;
    archive.Required("$type", type);
    std::unique_ptr<Record> record = types.Create(type);
    // The cast gives null for no record as well as for one that is no Definition, so both are
    // refused alike.
    if (!dynamic_cast<Definition*>(record.get()))
        archive.Refuse(fmt::format("unknown type \"{}\"", type));

    Definition& definition = *_definitions.emplace_back(dynamic_cast<Definition*>(record.release()));
    archive.Required("Name", definition.Name);
    std::vector<const Definition*>& namesakes = _byName[definition.Name];
    // Names are unique within one exact type only; definitions of different types may share a
    // name. The check comes before the new one joins the list, or it would find itself.
    if (std::ranges::any_of(namesakes, [&](const Definition* other) { return typeid(*other) == typeid(definition); }))
        archive.Refuse(fmt::format("another {} has this name", type));
    namesakes.push_back(&definition);
}

const std::string& DefinitionStore::PlaceOf(const Definition& definition) const
{
    // A linear search by address. A definition that is not of this store gives an index past the
    // end, and at() throws.
    const auto found = std::ranges::find(_definitions, &definition, &std::unique_ptr<Definition>::get);
    return _places.at(static_cast<std::size_t>(found - _definitions.begin()));
}

std::span<const Definition* const> DefinitionStore::Named(std::string_view name) const
{
    const auto found = _byName.find(name);
    // An unknown name gives an empty span. Otherwise the span looks into the store's own list, so
    // it must not outlive the store.
    return found == _byName.end() ? std::span<const Definition* const>() : found->second;
}
}
