#pragma once

#include "runtime/archive.h"

#include <functional>
#include <string>
#include <string_view>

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

template <class T>
std::string WriteJson(const T& value, const JsonOptions& options = {})
{
    // `Describe` serves both directions and so cannot be const, but a writer only looks.
    return Detail::WriteJson(options, [&](Archive& archive) { archive.Value(const_cast<T&>(value)); });
}
}
