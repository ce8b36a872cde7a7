#pragma once

// Only the .cpp files of this folder include this: it brings the JSON library, which other headers keep out.

#include "runtime/archive.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::LiveOps::Backend::Json
{
using Value = nlohmann::ordered_json;

/// The text as JSON; anything that is not is a `DataError` that names `what`.
inline Value Parse(std::string_view text, std::string_view what)
{
    Value value = Value::parse(text, nullptr, false);
    if (value.is_discarded())
        throw DataError(fmt::format("{} is not JSON", what));
    return value;
}

/// Reads the members of one object into a record. A member that is missing or null keeps the record's value; one of
/// the wrong kind is a `DataError`.
class Reader
{
public:
    Reader(const Value& object, std::string_view what) : _object(object), _what(what)
    {
        if (!_object.is_object())
            throw DataError(fmt::format("{} is not an object", _what));
    }

    template <class T>
    void operator()(std::string_view name, T& value)
    {
        if (const Value* member = Find(name))
            Read(*member, name, value);
    }

    template <class T>
    void Object(std::string_view name, T& value)
    {
        if (const Value* member = Find(name))
        {
            Reader inner(*member, Place(name));
            Visit(inner, value);
        }
    }

    template <class T>
    void Objects(std::string_view name, std::vector<T>& values)
    {
        List(name, values, [](Reader& inner, T& value) { Visit(inner, value); });
    }

    template <class T, class Fields>
    void List(std::string_view name, std::vector<T>& values, Fields fields)
    {
        const Value* member = Find(name);
        if (!member)
            return;
        if (!member->is_array())
            throw DataError(fmt::format("{} is not a list", Place(name)));
        values.clear();
        for (const Value& element : *member)
        {
            Reader inner(element, Place(name));
            fields(inner, values.emplace_back());
        }
    }

    /// The member itself, for what the record shapes do not cover.
    const Value* Find(std::string_view name) const
    {
        const auto found = _object.find(name);
        return found == _object.end() || found->is_null() ? nullptr : &*found;
    }

private:
    std::string Place(std::string_view name) const { return fmt::format("{}.{}", _what, name); }

    void Read(const Value& member, std::string_view name, std::string& value) const
    {
        if (!member.is_string())
            throw DataError(fmt::format("{} is not a text", Place(name)));
        value = member.get<std::string>();
    }

    void Read(const Value& member, std::string_view name, bool& value) const
    {
        if (!member.is_boolean())
            throw DataError(fmt::format("{} is not a flag", Place(name)));
        value = member.get<bool>();
    }

    template <std::integral T>
    void Read(const Value& member, std::string_view name, T& value) const
    {
        const bool fits = member.is_number_unsigned()
                              ? std::in_range<T>(member.get<std::uint64_t>())
                              : member.is_number_integer() && std::in_range<T>(member.get<std::int64_t>());
        if (!fits)
            throw DataError(fmt::format("{} is not a whole number in range", Place(name)));
        value = member.is_number_unsigned() ? static_cast<T>(member.get<std::uint64_t>())
                                            : static_cast<T>(member.get<std::int64_t>());
    }

    template <class T>
        requires std::is_enum_v<T>
    void Read(const Value& member, std::string_view name, T& value) const
    {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        Read(member, name, number);
        value = static_cast<T>(number);
    }

    void Read(const Value& member, std::string_view name, std::vector<std::string>& values) const
    {
        if (!member.is_array())
            throw DataError(fmt::format("{} is not a list", Place(name)));
        values.clear();
        for (const Value& element : member)
            Read(element, name, values.emplace_back());
    }

    const Value& _object;
    std::string _what;
};

/// Writes the members of a record into one object, in the order in which they are visited.
class Writer
{
public:
    template <class T>
    void operator()(std::string_view name, const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            _object[std::string(name)] = static_cast<std::underlying_type_t<T>>(value);
        else
            _object[std::string(name)] = value;
    }

    template <class T>
    void Object(std::string_view name, T& value)
    {
        Writer inner;
        Visit(inner, value);
        _object[std::string(name)] = std::move(inner._object);
    }

    template <class T>
    void Objects(std::string_view name, std::vector<T>& values)
    {
        List(name, values, [](Writer& inner, T& value) { Visit(inner, value); });
    }

    template <class T, class Fields>
    void List(std::string_view name, std::vector<T>& values, Fields fields)
    {
        Value list = Value::array();
        for (T& value : values)
        {
            Writer inner;
            fields(inner, value);
            list.push_back(std::move(inner._object));
        }
        _object[std::string(name)] = std::move(list);
    }

    Value& Result() { return _object; }
    std::string Text() const { return _object.dump(); }

private:
    Value _object = Value::object();
};
}

namespace Crovask::LiveOps::Backend::Json
{
/// A time on the wire: whole seconds since 1970 UTC; null or missing for none.
inline std::optional<std::chrono::system_clock::time_point> Time(const Reader& reader, std::string_view name)
{
    const Value* member = reader.Find(name);
    if (!member)
        return std::nullopt;
    if (!member->is_number_integer())
        throw DataError(fmt::format("the time {} is not a whole number", name));
    return std::chrono::system_clock::time_point(std::chrono::seconds(member->get<std::int64_t>()));
}

/// The object member that an answer must hold.
inline const Value& Require(const Reader& reader, std::string_view name)
{
    const Value* member = reader.Find(name);
    if (!member)
        throw DataError(fmt::format("the answer holds no {}", name));
    return *member;
}

/// Each element of the list member, which an answer must hold, as an object.
template <class Element>
void ForEach(const Reader& reader, std::string_view name, Element element)
{
    const Value& list = Require(reader, name);
    if (!list.is_array())
        throw DataError(fmt::format("{} is not a list", name));
    for (const Value& value : list)
        element(Reader(value, name));
}
}
