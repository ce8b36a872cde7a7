#pragma once

#include "runtime/archive.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask
{
class DefinitionStore;

struct JsonOptions
{
    Dialect Style = Dialect::Save;
    /// What error messages call the text, such as its file name.
    std::string Source = "the text";
    /// Where the names of definitions are looked up when reading.
    const DefinitionStore* Definitions = nullptr;
    bool Indented = true;
};

namespace Detail
{
void ReadJson(std::string_view text, const JsonOptions& options, const std::function<void(Archive&)>& read);
std::string WriteJson(const JsonOptions& options, const std::function<void(Archive&)>& write);
void ReadJsonMembers(std::string_view text, const JsonOptions& options,
                     const std::function<void(const std::string&, Archive&)>& read,
                     const std::function<void(const std::string&, const DataError&)>& refused);
}

/// Reads any value that an `Archive` knows. The text may be hostile: whatever is wrong with it is a `DataError`.
template <class T>
void ReadJsonInto(T& value, std::string_view text, const JsonOptions& options = {})
{
    Detail::ReadJson(text, options, [&](Archive& archive) { archive.Value(value); });
}

template <class T>
T ReadJson(std::string_view text, const JsonOptions& options = {})
{
    T value{};
    ReadJsonInto(value, text, options);
    return value;
}

/// Reads each member of a JSON object on its own, so that one bad value costs only its own entry: `refused` hears of
/// each member that could not be read, and the reader goes on. A text that is not an object is a `DataError`.
template <class T>
std::vector<std::pair<std::string, T>> ReadJsonMembers(
    std::string_view text, const JsonOptions& options,
    const std::function<void(const std::string& name, const DataError& error)>& refused)
{
    std::vector<std::pair<std::string, T>> members;
    Detail::ReadJsonMembers(
        text, options,
        [&](const std::string& name, Archive& archive) {
            T value{};
            archive.Value(value);
            members.emplace_back(name, std::move(value));
        },
        refused);
    return members;
}

template <class T>
std::string WriteJson(const T& value, const JsonOptions& options = {})
{
    // `Describe` serves both directions and so cannot be const, but a writer only looks.
    return Detail::WriteJson(options, [&](Archive& archive) { archive.Value(const_cast<T&>(value)); });
}
}
