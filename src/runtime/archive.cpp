/*
 * Builds the richer values of an archive, such as enumerations, flags, bytes and polymorphic
 * records, from the few primitives that a concrete reader or writer supplies. Most steps run the
 * same way in both directions: the current value is handed to a primitive, which writes it or
 * replaces it, and the checks that follow judge the result. The dialect decides whether
 * enumerations go as numbers or names.
 */
#include "runtime/archive.h"

#include "runtime/base64.h"

#include <algorithm>
#include <cmath>

namespace Crovask
{
void Archive::Type(std::string_view name)
{
    if (IsContent())
        return;
    // Its room is kept, as in `WriteRecord`.
    thread_local std::string found;
    found.assign(name);
    TypeTag(found);
    if (found.empty())
        Refuse(fmt::format("expected a {}, found no \"$type\"", name));
    if (found != name)
        Refuse(fmt::format("expected a {}, found a {}", name, found));
}

void Archive::Value(float& value)
{
    double wide = value;
    Real(wide);
    // Compared while still a double, because converting a number beyond float's range is
    // undefined. 1e39 is refused, as the largest float is about 3.4e38.
    if (std::abs(wide) > std::numeric_limits<float>::max())
        Refuse("the number is out of range");
    value = static_cast<float>(wide);
}

void Archive::Value(Bytes& value)
{
    if (Null(value.empty()))
    {
        value.clear();
        return;
    }
    std::string text = _reading ? std::string() : ToBase64(value);
    Text(text);
    if (!_reading)
        return;
    std::optional<Bytes> decoded = FromBase64(text);
    if (!decoded)
        Refuse("expected Base64 text");
    value = std::move(*decoded);
}

void Archive::Choice(std::int64_t& value, std::span<const Enumerator> enumerators)
{
    // Looks the value up anew at each call, so after a read it judges the number just read.
    const auto named = [&] { return std::ranges::find(enumerators, value, &Enumerator::Value); };
    if (IsContent())
    {
        // A value without a name starts as empty text. A reader replaces that; when writing,
        // ValueNamed then refuses it.
        std::string name(named() == enumerators.end() ? std::string_view() : named()->Name);
        Text(name);
        value = ValueNamed(name, enumerators);
        return;
    }

    // Zero is what an unset member holds, whether or not it has a name.
    Value(value);
    if (_reading && value != 0 && named() == enumerators.end())
        Refuse(fmt::format("{} is not one of the allowed values", value));
}

void Archive::Flags(std::int64_t& value, std::span<const Enumerator> enumerators)
{
    if (!IsContent())
    {
        // The range admits 32 bits written as signed or unsigned, so both -1 and 4294967295 pass.
        // Bits that no enumerator names are not refused.
        Integer(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max());
        return;
    }
    // A reader also takes a single name in place of a list.
    if (IsText())
    {
        Choice(value, enumerators);
        return;
    }

    std::vector<std::string> names;
    for (const Enumerator& flag : enumerators)
    {
        // A combined flag is listed beside its parts: with flags of 1, 2 and 3, the value 3 gives
        // all three names, and joining them gives 3 again. Zero gives an empty list.
        if (flag.Value > 0 && (value & flag.Value) == flag.Value)
            names.emplace_back(flag.Name);
    }
    Value(names);
    value = 0;
    for (const std::string& name : names)
        value |= ValueNamed(name, enumerators);
}

std::int64_t Archive::ValueNamed(std::string_view name, std::span<const Enumerator> enumerators) const
{
    // Gathered along the way for the refusal, which lists the names that would have been accepted.
    std::string allowed;
    for (const Enumerator& enumerator : enumerators)
    {
        if (enumerator.Name == name)
            return enumerator.Value;
        allowed.append(allowed.empty() ? "" : ", ").append(enumerator.Name);
    }
    Refuse(fmt::format("\"{}\" is not one of {}", name, allowed));
}

std::unique_ptr<Record> Archive::ReadRecord(const TypeTable& types, KindTest isKind, const std::type_info& kind)
{
    BeginObject();
    std::string name;
    TypeTag(name);
    if (name.empty())
        Refuse("the member \"$type\" is missing");
    std::unique_ptr<Record> record = types.Create(name);
    if (!record)
        Refuse(fmt::format("unknown type \"{}\"", name));
    // Tested before the record is described or handed over: Owned releases the pointer and casts
    // it to this kind, and a cast that failed there would lose the record.
    if (!isKind(*record))
        Refuse(fmt::format("expected a {}, found a {}", ShortTypeName(kind), name));
    record->Describe(*this);
    EndObject();
    return record;
}

void Archive::WriteRecord(const TypeTable& types, Record& record)
{
    BeginObject();
    // Every answer that a replay compares is written with its records, so the name's room is kept rather than taken
    // anew for each. A record within this one reuses it once this name has been written.
    thread_local std::string name;
    name.assign(types.NameOf(record));
    TypeTag(name);
    record.Describe(*this);
    EndObject();
}
}
