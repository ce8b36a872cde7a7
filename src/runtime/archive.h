#pragma once

#include "runtime/enum.h"
#include "runtime/error.h"
#include "runtime/inline_list.h"
#include "runtime/record.h"
#include "runtime/type_table.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask
{
/// Data was refused. The message gives the source, the place within it and the reason.
class DataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class Dialect
{
    /// Saves and messages: every object and list names its type, enumerations are numbers, unknown members are skipped.
    Save,
    /// Files written by hand: plain lists, enumerations by name, flags as lists of names, unknown members refused.
    Content
};

/// Stored as Base64 text; empty is stored as null.
using Bytes = std::vector<std::uint8_t>;

template <class T>
concept Described = requires(T& value, Archive& archive) { value.Describe(archive); };

template <class T>
concept Polymorphic = std::derived_from<T, Record> && requires { T::Types(); };

/// The visitor to which a class lists its members, once, for both reading and writing:
///
///     void Describe(Archive& archive) { archive.Member("Amount", Amount); }
///
/// A member that the text lacks keeps the value it had. Writing changes nothing.
class Archive
{
public:
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    virtual ~Archive() = default;

    bool IsReading() const { return _reading; }
    bool IsContent() const { return _dialect == Dialect::Content; }

    template <class T>
    void Member(std::string_view name, T& value)
    {
        if (!BeginMember(name))
            return;
        Value(value);
        EndMember();
    }

    /// A member that the text must have.
    template <class T>
    void Required(std::string_view name, T& value)
    {
        if (!BeginMember(name))
            Refuse(fmt::format("the member \"{}\" is missing", name));
        Value(value);
        EndMember();
    }

    /// A computed member: written, and skipped when reading.
    template <class T>
    void WriteOnly(std::string_view name, T value)
    {
        if (!_reading)
            Member(name, value);
    }

    /// The "$type" of a saved class that is not polymorphic; call it first. Reading refuses any other type.
    void Type(std::string_view name);

    /// The "$type" of a value that keeps its kind in a field: written from `name`, or read into it.
    virtual void TypeTag(std::string& name) = 0;

    /// Throws a `DataError` that names the place being read.
    [[noreturn]] virtual void Refuse(std::string_view reason) const = 0;

    void Value(bool& value) { Boolean(value); }
    void Value(std::string& value) { Text(value); }
    void Value(double& value) { Real(value); }
    void Value(float& value);
    void Value(Bytes& value);

    template <std::integral T>
    void Value(T& value)
    {
        constexpr std::uint64_t highest =
            std::min<std::uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<std::int64_t>::max());
        auto wide = static_cast<std::int64_t>(value);
        Integer(wide, std::numeric_limits<T>::min(), static_cast<std::int64_t>(highest));
        value = static_cast<T>(wide);
    }

    template <Enumeration E>
    void Value(E& value)
    {
        auto number = static_cast<std::int64_t>(value);
        if constexpr (FlagSet<E>)
            Flags(number, EnumeratorsOf<E>());
        else
            Choice(number, EnumeratorsOf<E>());
        value = static_cast<E>(number);
    }

    template <Described T>
    void Value(T& value)
    {
        BeginObject();
        value.Describe(*this);
        EndObject();
    }

    template <class T>
    void Value(std::optional<T>& value)
    {
        if (Null(!value))
            value.reset();
        else
            Value(value ? *value : value.emplace());
    }

    template <class T>
    void Value(std::unique_ptr<T>& value)
    {
        Owned(value);
    }

    template <class T>
    void Value(std::shared_ptr<T>& value)
    {
        Owned(value);
    }

    /// A definition, by name. It may not be described yet, so `Describe` must not look inside it.
    template <class T>
    void Value(const T*& value)
    {
        static_assert(std::derived_from<T, Definition>);
        if (Null(!value))
        {
            value = nullptr;
            return;
        }
        std::string name = value ? value->Name : std::string();
        Text(name);
        FromKey(name, value);
    }

    template <class T>
    void Value(std::vector<T>& values)
    {
        const std::size_t count = BeginList(values.size(), "List");
        if (_reading)
        {
            values.clear();
            values.resize(count);
        }
        Elements(values);
    }

    /// Stored as a vector is, so either may read what the other wrote while it fits.
    template <class T, std::size_t Capacity>
    void Value(InlineList<T, Capacity>& values)
    {
        const std::size_t count = BeginList(values.size(), "List");
        if (_reading)
        {
            if (count > Capacity)
                Refuse(fmt::format("expected at most {} elements, found {}", Capacity, count));
            values.clear();
            values.resize(count);
        }
        Elements(values);
    }

    template <class T, std::size_t Count>
    void Value(std::array<T, Count>& values)
    {
        if (const std::size_t count = BeginList(Count, "Array"); count != Count)
            Refuse(fmt::format("expected {} elements, found {}", Count, count));
        Elements(values);
    }

    /// An object whose members are the entries, in the order of the text. A key is a text, an enumerator or a
    /// definition.
    template <class Key, class T>
    void Value(std::vector<std::pair<Key, T>>& entries)
    {
        BeginObject();
        if (_reading)
        {
            entries.clear();
            for (const std::string& name : MemberNames())
            {
                FromKey(name, entries.emplace_back().first);
                Member(name, entries.back().second);
            }
        }
        else
        {
            for (auto& [key, value] : entries)
                Member(ToKey(key), value);
        }
        EndObject();
    }

protected:
    using KindTest = bool (*)(const Record&);

    Archive(Dialect dialect, bool reading) : _dialect(dialect), _reading(reading) {}

    /// Reading: whether the text holds null here. Writing: writes null if `isNull`, and answers it.
    virtual bool Null(bool isNull) = 0;
    virtual void Boolean(bool& value) = 0;
    virtual void Integer(std::int64_t& value, std::int64_t lowest, std::int64_t highest) = 0;
    virtual void Real(double& value) = 0;
    virtual void Text(std::string& value) = 0;

    virtual void BeginObject() = 0;
    virtual bool BeginMember(std::string_view name) = 0;
    virtual void EndMember() = 0;
    virtual void EndObject() = 0;

    /// Answers the number of elements: the one given when writing, the text's when reading.
    virtual std::size_t BeginList(std::size_t count, std::string_view type) = 0;
    virtual void BeginElement(std::size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;

    // Only a reader has these to give.
    virtual std::vector<std::string> MemberNames() const { return {}; }
    virtual bool IsText() const { return false; }
    virtual const Definition* FindDefinition(std::string_view, KindTest, const std::type_info&) const
    {
        return nullptr;
    }

private:
    template <class T>
    static bool IsKind(const Record& record)
    {
        return dynamic_cast<const T*>(&record) != nullptr;
    }

    template <class Range>
    void Elements(Range& values)
    {
        for (std::size_t index = 0; index < values.size(); ++index)
        {
            BeginElement(index);
            Value(values[index]);
            if constexpr (IsPointer<typename Range::value_type>)
            {
                if (IsContent() && values[index] == nullptr)
                    Refuse("a list may not hold null");
            }
            EndElement();
        }
        EndList();
    }

    template <class T>
    static constexpr bool IsPointer = std::is_pointer_v<T> || requires { typename T::element_type; };

    template <class Pointer>
    void Owned(Pointer& pointer)
    {
        using T = std::remove_const_t<typename Pointer::element_type>;
        if (Null(!pointer))
        {
            pointer.reset();
        }
        else if constexpr (Polymorphic<T>)
        {
            if (_reading)
                pointer.reset(dynamic_cast<T*>(ReadRecord(T::Types(), IsKind<T>, typeid(T)).release()));
            else
                WriteRecord(T::Types(), const_cast<T&>(*pointer));
        }
        else
        {
            if (_reading)
                pointer = std::make_unique<T>();
            Value(const_cast<T&>(*pointer));
        }
    }

    void FromKey(const std::string& name, std::string& key) const { key = name; }
    template <Enumeration E>
    void FromKey(const std::string& name, E& key) const
    {
        key = static_cast<E>(ValueNamed(name, EnumeratorsOf<E>()));
    }
    template <class T>
    void FromKey(const std::string& name, const T*& key) const
    {
        if (_reading)
            key = dynamic_cast<const T*>(FindDefinition(name, IsKind<T>, typeid(T)));
    }

    static std::string_view ToKey(const std::string& key) { return key; }
    static std::string_view ToKey(const Definition* key) { return key->Name; }
    static std::string_view ToKey(Enumeration auto key) { return EnumName(key); }

    void Choice(std::int64_t& value, std::span<const Enumerator> enumerators);
    void Flags(std::int64_t& value, std::span<const Enumerator> enumerators);
    std::int64_t ValueNamed(std::string_view name, std::span<const Enumerator> enumerators) const;
    std::unique_ptr<Record> ReadRecord(const TypeTable& types, KindTest isKind, const std::type_info& kind);
    void WriteRecord(const TypeTable& types, Record& record);

    Dialect _dialect;
    bool _reading;
};
}
