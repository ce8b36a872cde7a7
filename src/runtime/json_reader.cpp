/*
 * Turns JSON text into a tree within fixed limits, and then serves an archive's read calls from
 * that tree. ParseJson checks the raw text first and feeds the parser's events to BoundedBuilder,
 * which assembles values on a stack of open objects and lists. JsonReader walks the result with a
 * path that starts at the root: beginning a member or an element pushes a place, and the value
 * methods read the current one. The same path tells Refuse which place to name in its DataError.
 */
#include "runtime/json_reader.h"

#include "runtime/definition_store.h"
#include "runtime/text.h"

#include <algorithm>

namespace Crovask::Detail
{
namespace
{
// Far beyond any real file, and small enough that a hostile one can exhaust neither the stack, memory nor patience.
constexpr std::size_t MaxTextSize = std::size_t{32} << 20;
// Counts the objects and lists open at once: the 64th is accepted and the 65th refused.
constexpr std::size_t MaxDepth = 64;
constexpr std::size_t MaxValues = 2'000'000;
// For a single object, with a repeated name counted each time.
constexpr std::size_t MaxMembers = 4096;

/// Builds the document as the library's own parser does, but within the limits.
///
/// An object's members are gathered first and moved into it at its end. The library's builder adds them to the object
/// one by one, and its list, whose names cannot be moved, copies every member made so far each time it grows: deep
/// copies, which were most of the time it took to read a long save.
class BoundedBuilder
{
public:
    BoundedBuilder(Json& root, std::string_view source) : _root(root), _source(source) {}

    // Each event answers true, which tells the parser to go on; a failure leaves by exception
    // instead.
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t)
    {
        Open();
        _open.push_back({.IsObject = true});
        return true;
    }

    bool key(std::string& name)
    {
        Require<DataError>(_open.back().Members.size() < MaxMembers, "{}: an object has too many members", _source);
        // The null only holds the place until Put stores the value that follows the name.
        _open.back().Members.emplace_back(std::move(name), Json());
        return true;
    }

    bool end_object()
    {
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(_open.back().Members.size());
        // For "a": 1, "b": 2, "a": 3 the result is "a": 3, "b": 2. The search runs through all
        // members gathered so far, so the work grows with the square of their number, which
        // MaxMembers bounds.
        for (auto& [name, value] : _open.back().Members)
        {
            // A name given twice keeps its first place and its last value, as the library's own builder does.
            const auto given =
                std::ranges::find(members, name, [](const auto& member) -> const std::string& { return member.first; });
            if (given != members.end())
                given->second = std::move(value);
            else
                members.emplace_back(std::move(name), std::move(value));
        }
        return Close(std::move(object));
    }

    bool start_array(std::size_t)
    {
        Open();
        _open.push_back({.IsObject = false});
        return true;
    }

    bool end_array()
    {
        Json list(Json::value_t::array);
        list.get_ref<Json::array_t&>() = std::move(_open.back().Elements);
        return Close(std::move(list));
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        // Ends the parse; ParseJson catches it and rewords it as a DataError.
        throw error;
    }

private:
    /// An object or a list that is still being read.
    struct Unfinished
    {
        // Decides which of the two containers below is filled; the other stays empty.
        bool IsObject = false;
        std::vector<std::pair<std::string, Json>> Members;
        Json::array_t Elements;
    };

    void Open() { Require<DataError>(_open.size() < MaxDepth, "{}: nested too deeply", _source); }

    // The finished container must leave the stack first, so that Put hands it to its parent, or
    // makes it the root when none is open. Taking it by value keeps it alive past the pop.
    bool Close(Json value)
    {
        _open.pop_back();
        return Put(std::move(value));
    }

    // Stores a value where it belongs: as the root, as the value of the member that `key` added
    // last, or at the end of the open list.
    bool Put(Json value)
    {
        if (_open.empty())
            _root = std::move(value);
        else if (_open.back().IsObject)
            _open.back().Members.back().second = std::move(value);
        else
            _open.back().Elements.push_back(std::move(value));
        return true;
    }

    Json& _root;
    std::string_view _source;
    std::vector<Unfinished> _open;
};

/// What a person reading the message should be told was found instead.
std::string Described(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "the whole number " + value.dump();
    case Json::value_t::number_float: return "the number " + value.dump();
    // Only the start of a long text is quoted, to keep the message short.
    case Json::value_t::string:
        return value.get_ref<const std::string&>().empty()
                   ? "an empty text"
                   : fmt::format("the text \"{:.60}\"", value.get_ref<const std::string&>());
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    default: return "a value of no known kind";
    }
}

/// A saved list is an object that holds its elements under "$values".
const Json& ElementsOf(const Json& list)
{
    // On anything but an object `find` gives the end, so a plain list or a null is returned as it
    // is.
    const auto values = list.find("$values");
    return values == list.end() ? list : *values;
}
}

Json ParseJson(std::string_view text, const JsonOptions& options)
{
    // Commas divide elements and members, so counting them limits the values before any is built:
    // [1,2,3] has two. Commas inside texts count as well, which can only make the check stricter.
    const bool fits = text.size() <= MaxTextSize && std::cmp_less(std::ranges::count(text, ','), MaxValues);
    Require<DataError>(fits, "{}: too large", options.Source);
    try
    {
        Json root;
        BoundedBuilder builder(root, options.Source);
        Json::sax_parse(text, &builder);
        return root;
    }
    catch (const Json::exception& error)
    {
        // The library's message opens with an identifier in square brackets; the text is taken
        // from after the bracket and the space behind it.
        const std::string_view message = error.what();
        Fail<DataError>("{}: {:.300}", options.Source, Printable(message.substr(message.find(']') + 2)));
    }
}

// The reader points into a tree that lives only for this call, so `read` must not keep the
// archive.
void ReadJson(std::string_view text, const JsonOptions& options, const std::function<void(Archive&)>& read)
{
    const Json root = ParseJson(text, options);
    JsonReader reader(root, options);
    read(reader);
}

// Each member gets a reader of its own, so a DataError in one goes to `refused` and the rest are
// still read. Text that does not parse, or is not an object, throws to the caller, as does any
// other exception from `read`.
void ReadJsonMembers(std::string_view text, const JsonOptions& options,
                     const std::function<void(const std::string&, Archive&)>& read,
                     const std::function<void(const std::string&, const DataError&)>& refused)
{
    const Json root = ParseJson(text, options);
    Require<DataError>(root.is_object(), "{}: expected an object, found {}", options.Source, Described(root));
    for (const auto& [name, member] : root.items())
    {
        JsonOptions memberOptions = options;
        // The member's reader has the member as its root, which Refuse leaves out of the place, so
        // the source has to name it.
        memberOptions.Source = fmt::format("{}: \"{}\"", options.Source, Printable(name));
        JsonReader reader(member, memberOptions);
        try
        {
            read(name, reader);
        }
        catch (const DataError& error)
        {
            refused(name, error);
        }
    }
}

// Keeps a pointer to the root, which must outlive the reader. The base class is built first, so
// the style is taken before the options are moved from.
JsonReader::JsonReader(const Json& root, JsonOptions options)
    : Archive(options.Style, true), _options(std::move(options)), _path{{.Node = &root}}
{}

void JsonReader::Refuse(std::string_view reason) const
{
    std::string place;
    // The root has neither name nor index and is skipped. Member "Cards", element 2 and member
    // "Name" give Cards[2].Name; at the root itself the place is empty and its colon is left out.
    for (const Place& step : std::span(_path).subspan(1))
    {
        if (step.Member.empty())
            place += fmt::format("[{}]", step.Index);
        else
            place.append(place.empty() ? "" : ".").append(step.Member);
    }
    Fail<DataError>("{}: {}{}{:.1000}", _options.Source, Printable(place), place.empty() ? "" : ": ",
                    Printable(reason));
}

// Returns only when the expectation holds, so callers can convert the value right after it.
void JsonReader::Expect(bool isExpected, std::string_view expected) const
{
    if (!isExpected)
        Refuse(fmt::format("expected {}, found {}", expected, Described(Here())));
}

void JsonReader::TypeTag(std::string& name)
{
    Member("$type", name);
    // Drops everything from the first comma on: "Card, Game" becomes "Card". With no comma `find`
    // gives the largest size, and the name keeps its length.
    name.resize(std::min(name.size(), name.find(',')));
}

// The argument is not used, since the data alone decides.
bool JsonReader::Null(bool)
{
    return Here().is_null();
}

void JsonReader::Boolean(bool& value)
{
    Expect(Here().is_boolean(), "true or false");
    value = Here().get<bool>();
}

void JsonReader::Integer(std::int64_t& value, std::int64_t lowest, std::int64_t highest)
{
    Expect(Here().is_number_integer(), "a whole number");
    // The parser stores negative numbers as signed and others as unsigned, so each is held against
    // one bound, which relies on a range that includes zero. Comparing as unsigned matters for
    // 9223372036854775808, which would turn negative as an int64.
    const bool fits = Here().is_number_unsigned() ? std::cmp_less_equal(Here().get<std::uint64_t>(), highest)
                                                  : Here().get<std::int64_t>() >= lowest;
    if (!fits)
        Refuse(fmt::format("{} is out of range", Here().dump()));
    value = Here().get<std::int64_t>();
}

void JsonReader::Real(double& value)
{
    // Whole numbers pass too, so 3 is read as 3.0.
    Expect(Here().is_number(), "a number");
    value = Here().get<double>();
}

void JsonReader::Text(std::string& value)
{
    // A null counts as an empty text.
    Expect(Here().is_string() || Here().is_null(), "a text");
    value = Here().is_null() ? std::string() : Here().get<std::string>();
}

void JsonReader::BeginObject()
{
    Expect(Here().is_object(), "an object");
}

bool JsonReader::BeginMember(std::string_view name)
{
    for (const auto& [key, member] : Here().get_ref<const Json::object_t&>())
    {
        if (key != name)
            continue;
        // Noted on the enclosing object before the push below makes the member the last place.
        // EndObject uses it to find members that nobody asked for.
        if (IsContent())
            _path.back().MembersRead.push_back(&member);
        _path.push_back({.Node = &member, .Member = key});
        return true;
    }
    // The path is unchanged here, so an absent member leaves nothing to end.
    return false;
}

void JsonReader::EndObject()
{
    if (!IsContent())
        return;
    // Members are matched by address, which holds because the tree does not change while it is
    // read. The object itself must be the last place on the path again.
    const std::vector<const Json*>& read = _path.back().MembersRead;
    for (const auto& [key, member] : Here().get_ref<const Json::object_t&>())
    {
        if (std::ranges::find(read, &member) == read.end())
            Refuse(fmt::format("unknown member \"{}\"", key));
    }
}

std::vector<std::string> JsonReader::MemberNames() const
{
    std::vector<std::string> names;
    for (const auto& [key, member] : Here().get_ref<const Json::object_t&>())
    {
        // Outside content, "$type" is a tag and not one of the members.
        if (IsContent() || key != "$type")
            names.push_back(key);
    }
    return names;
}

std::size_t JsonReader::BeginList(std::size_t, std::string_view)
{
    // A null reads as an empty list, since its size is 0. Both [1,2] and {"$values": [1,2]} give
    // 2.
    const Json& elements = ElementsOf(Here());
    Expect(elements.is_array() || Here().is_null(), "a list");
    return elements.size();
}

void JsonReader::BeginElement(std::size_t index)
{
    // The index must be below the size that BeginList gave; "$values" is looked through here in
    // the same way.
    _path.push_back({.Node = &ElementsOf(Here())[index], .Index = index});
}

const Definition* JsonReader::FindDefinition(std::string_view name, KindTest isKind, const std::type_info& kind) const
{
    // Without a store no name can be found, so every reference is refused.
    const auto namesakes =
        _options.Definitions ? _options.Definitions->Named(name) : std::span<const Definition* const>();
    if (namesakes.empty())
        Refuse(fmt::format("there is no {} named \"{}\"", ShortTypeName(kind), name));

    // Names are unique only within a kind, so namesakes of other kinds are passed over.
    const auto fits = [&](const Definition* definition) { return isKind(*definition); };
    const auto count = std::ranges::count_if(namesakes, fits);
    if (count == 0)
    {
        const Definition& found = *namesakes.front();
        Refuse(fmt::format("\"{}\" is a {}, not a {}", name, ShortTypeName(typeid(found)), ShortTypeName(kind)));
    }
    // Choosing one of several would make the result depend on the order of the files.
    if (count > 1)
        Refuse(fmt::format("more than one {} is named \"{}\"", ShortTypeName(kind), name));
    // Exactly one fits by now, as Refuse does not return. The store still owns it.
    return *std::ranges::find_if(namesakes, fits);
}
}
