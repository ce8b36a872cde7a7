/*
 * Turns the calls of an `Archive` walk straight into JSON text, appended to one string. The walk
 * announces each member or element before its value, and that announcement writes the comma and
 * the line break, so a value appends only itself. Brackets keep the depth for the indentation, and
 * a single flag tells whether the container now open already holds something.
 */
#include "runtime/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Crovask
{
namespace
{
/// The game is autosaved after every action, so the text is written directly, with no document in between.
class JsonWriter final : public Archive
{
public:
    explicit JsonWriter(const JsonOptions& options) : Archive(options.Style, false), _indented(options.Indented) {}

    std::string TakeText() { return std::move(_text); }

    void TypeTag(std::string& name) override { WriteType(name); }
    [[noreturn]] void Refuse(std::string_view reason) const override { Fail<DataError>("Cannot write: {}", reason); }

private:
    bool Null(bool isNull) override
    {
        if (isNull)
            _text += "null";
        return isNull;
    }

    void Boolean(bool& value) override { _text += value ? "true" : "false"; }

    void Integer(std::int64_t& value, std::int64_t, std::int64_t) override
    {
        const fmt::format_int digits(value);
        _text.append(digits.data(), digits.size());
    }

    void Real(double& value) override
    {
        // JSON has no form for infinity or NaN, so the write fails rather than give text that is
        // not JSON.
        if (!std::isfinite(value))
            Refuse("a number is not finite");
        _text += fmt::to_string(value);
    }

    void Text(std::string& value) override { WriteQuoted(value); }

    void BeginObject() override { Open('{'); }
    void EndObject() override { Close('}'); }

    bool BeginMember(std::string_view name) override
    {
        BeginItem();
        WriteQuoted(name);
        _text += _indented ? ": " : ":";
        return true;
    }
    void EndMember() override {}

    std::size_t BeginList(std::size_t count, std::string_view type) override
    {
        // A JSON array has no place for a type, so outside content the list becomes {"$type": ...,
        // "$values": [...]}, and `EndList` closes both.
        if (!IsContent())
        {
            BeginObject();
            WriteType(type);
            BeginMember("$values");
        }
        Open('[');
        return count;
    }
    void BeginElement(std::size_t) override { BeginItem(); }
    void EndElement() override {}
    void EndList() override
    {
        Close(']');
        if (!IsContent())
            EndObject();
    }

    void WriteType(std::string_view name)
    {
        BeginMember("$type");
        _text.append("\"").append(name).append(IsContent() ? "\"" : ", Crovask\"");
    }

    void WriteQuoted(std::string_view text)
    {
        const auto isPlain = [](char letter) {
            return letter >= ' ' && letter <= '~' && letter != '"' && letter != '\\';
        };
        // Plain text skips the library. Other text is escaped by it, and `replace` puts a
        // replacement character for invalid UTF-8, where the default would throw.
        if (std::ranges::all_of(text, isPlain))
            _text.append("\"").append(text).append("\"");
        else
            _text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    void Open(char bracket)
    {
        _text += bracket;
        ++_depth;
        _hasItems = false;
    }

    void BeginItem()
    {
        if (std::exchange(_hasItems, true))
            _text += ',';
        BreakLine();
    }

    void Close(char bracket)
    {
        --_depth;
        // An empty container stays on one line, as []. The flag is then true for the container
        // outside, which now holds this one: in [[],[]] that puts the comma before the second
        // pair.
        if (std::exchange(_hasItems, true))
            BreakLine();
        _text += bracket;
    }

    void BreakLine()
    {
        if (!_indented)
            return;
        _text += '\n';
        _text.append(2 * _depth, ' ');
    }

    std::string _text;
    std::size_t _depth = 0;
    bool _hasItems = false;
    bool _indented;
};
}

std::string Detail::WriteJson(const JsonOptions& options, const std::function<void(Archive&)>& write)
{
    JsonWriter writer(options);
    write(writer);
    return writer.TakeText();
}
}
