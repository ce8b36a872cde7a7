/*
 * Reads an event message straight from its JSON text and writes its echo around the content, which
 * is copied still escaped. ReadPlainEvent runs a Scanner over the text and leaves whatever the
 * Scanner does not take to the caller; BeginEcho then writes the echo up to the closing quote of
 * the content, and Stamp appends the sender's members and the closing brace. The event read holds
 * a view into the message, so that text must outlive it until BeginEcho has copied the content.
 * Until Stamp has run, the echo's text is an unfinished object.
 */
#include "server/relay/event_echo.h"

#include "runtime/json_text.h"

#include <fmt/format.h>

#include <charconv>

namespace Crovask::Server::Relay
{
using namespace Protocol::Relay;

namespace
{
// The echo carries RequestId 0 whatever the request's id was; that id travels beside the text, in
// Echo::RequestId.
constexpr std::string_view EchoStart = R"({"$type":"EventRaised, Crovask","RequestId":0,"Code":)";
constexpr std::string_view ContentStart = R"(,"Content":")";
/// The longest stamp but for the sender's id.
constexpr std::size_t StampBytes = 96;

bool IsSpace(char letter)
{
    return letter == ' ' || letter == '\t' || letter == '\n' || letter == '\r';
}

bool IsLowerHex(char letter)
{
    return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'f');
}

/// A cursor over the text that gives up, for the full reader to judge, at anything it does not take.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool AtEnd()
    {
        SkipSpace();
        return _at == _end;
    }

    // On a mismatch the cursor has passed white space but not the letter, so the caller may try
    // another: ReadPlainEvent tries ',' and then '}' at the same place.
    bool Take(char letter)
    {
        SkipSpace();
        if (_at == _end || *_at != letter)
            return false;
        ++_at;
        return true;
    }

    /// A text with no escapes and nothing but printable ASCII in it: a member's name, a type.
    std::optional<std::string_view> Name()
    {
        if (!Take('"'))
            return std::nullopt;
        const char* begin = _at;
        while (_at != _end && *_at != '"')
        {
            // Bytes above 0x7f are refused whether char is signed or not: they compare either
            // below ' ' or above '~'.
            if (*_at < ' ' || *_at > '~' || *_at == '\\')
                return std::nullopt;
            ++_at;
        }
        if (_at == _end)
            return std::nullopt;
        // The length is taken before the step, so the closing quote is left out of the view and
        // the cursor ends up behind it.
        return std::string_view(begin, static_cast<std::size_t>(_at++ - begin));
    }

    /// A text whose escapes are those the relay writes, and whose other bytes it writes as they are: valid UTF-8 with
    /// no control characters. Gives what lies between the quotes, and the length it has unescaped.
    std::optional<std::string_view> Content(std::size_t& size)
    {
        if (!Take('"'))
            return std::nullopt;
        const char* begin = _at;
        // Counts unescaped bytes, not characters: a, \n and a two-byte é take five bytes in the
        // text and give 1 + 1 + 2 = 4.
        size = 0;
        while (_at != _end && *_at != '"')
        {
            const auto letter = static_cast<unsigned char>(*_at);
            if (letter == '\\')
            {
                if (!Escape())
                    return std::nullopt;
            }
            else if (letter < 0x20)
            {
                return std::nullopt;
            }
            else if (letter < 0x80)
            {
                ++_at;
            }
            else if (const std::size_t length = Utf8Length(); length > 0)
            {
                _at += length;
                // The increment that ends the loop adds the last byte of the sequence.
                size += length - 1;
            }
            else
            {
                return std::nullopt;
            }
            ++size;
        }
        if (_at == _end)
            return std::nullopt;
        return std::string_view(begin, static_cast<std::size_t>(_at++ - begin));
    }

    /// A whole number with no fraction or exponent, within the bounds.
    std::optional<std::int64_t> Integer(std::int64_t lowest, std::int64_t highest)
    {
        SkipSpace();
        const char* begin = _at;
        if (_at != _end && *_at == '-')
            ++_at;
        const char* digits = _at;
        while (_at != _end && *_at >= '0' && *_at <= '9')
            ++_at;
        const auto count = _at - digits;
        // JSON has no leading zeros; a number that long is beyond every bound here.
        if (count == 0 || count > 18 || (*digits == '0' && count > 1))
            return std::nullopt;
        if (_at != _end && (*_at == '.' || *_at == 'e' || *_at == 'E'))
            return std::nullopt;
        std::int64_t value = 0;
        // Starts at the sign, which from_chars reads itself.
        std::from_chars(begin, _at, value);
        if (value < lowest || value > highest)
            return std::nullopt;
        return value;
    }

private:
    void SkipSpace()
    {
        while (_at != _end && IsSpace(*_at))
            ++_at;
    }

    /// One escape as the relay writes it: the short ones, and \u00xx in lower case for the other control characters.
    bool Escape()
    {
        if (_end - _at < 2)
            return false;
        switch (_at[1])
        {
        case '"':
        case '\\':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': _at += 2; return true;
        case 'u': break;
        // Valid JSON such as \/ ends here too: copied as it came, it would not match what the
        // relay writes.
        default: return false;
        }
        if (_end - _at < 6 || _at[2] != '0' || _at[3] != '0' || !IsLowerHex(_at[4]) || !IsLowerHex(_at[5]))
            return false;
        const int value = (_at[4] - '0') * 16 + (_at[5] <= '9' ? _at[5] - '0' : _at[5] - 'a' + 10);
        if (value >= 0x20 || value == '\b' || value == '\t' || value == '\n' || value == '\f' || value == '\r')
            return false;
        _at += 6;
        return true;
    }

    /// The length of the well-formed UTF-8 sequence at the cursor, or 0.
    std::size_t Utf8Length() const
    {
        const auto byte = [&](std::ptrdiff_t index) {
            // Past the end this gives 0, which no range below accepts, so a sequence cut short is
            // refused without reading beyond the text.
            return _end - _at > index ? static_cast<unsigned char>(_at[index]) : 0u;
        };
        const auto follows = [&](std::ptrdiff_t index, unsigned lowest = 0x80, unsigned highest = 0xbf) {
            return byte(index) >= lowest && byte(index) <= highest;
        };
        // Leads 0xc0 and 0xc1 could only begin overlong forms, and those above 0xf4 lie beyond
        // U+10FFFF; they fall through to 0.
        const unsigned lead = byte(0);
        if (lead >= 0xc2 && lead <= 0xdf)
            return follows(1) ? 2 : 0;
        if (lead >= 0xe0 && lead <= 0xef)
        {
            // The narrower second byte keeps out overlong forms after 0xe0 and surrogates after
            // 0xed.
            const bool second = lead == 0xe0 ? follows(1, 0xa0) : lead == 0xed ? follows(1, 0x80, 0x9f) : follows(1);
            return second && follows(2) ? 3 : 0;
        }
        if (lead >= 0xf0 && lead <= 0xf4)
        {
            // Likewise, 0xf0 would allow overlong forms, and 0xf4 code points above U+10FFFF.
            const bool second = lead == 0xf0 ? follows(1, 0x90) : lead == 0xf4 ? follows(1, 0x80, 0x8f) : follows(1);
            return second && follows(2) && follows(3) ? 4 : 0;
        }
        return 0;
    }

    const char* _at;
    const char* _end;
};

void AppendNumber(std::string& text, std::int64_t value)
{
    const fmt::format_int digits(value);
    text.append(digits.data(), digits.size());
}

Echo Begin(std::uint32_t requestId, int code, EventCache cache, std::string_view escapedContent,
           std::size_t contentSize, std::size_t quotedSenderId)
{
    Echo echo{.RequestId = requestId, .Kept = cache != EventCache::None, .ContentSize = contentSize, .Text = {}};
    // Reserves for the stamp as well, so that Stamp seldom has to move the content; a longer id
    // still fits, at the cost of a reallocation.
    echo.Text.reserve(EchoStart.size() + ContentStart.size() + escapedContent.size() + StampBytes + quotedSenderId);
    echo.Text.append(EchoStart);
    AppendNumber(echo.Text, code);
    echo.Text.append(ContentStart).append(escapedContent).push_back('"');
    return echo;
}
}

std::optional<PlainEvent> ReadPlainEvent(std::string_view text)
{
    Scanner scanner(text);
    if (!scanner.Take('{'))
        return std::nullopt;
    PlainEvent event;
    bool typed = false;
    // One bit for each member met. A second Code finds bit 4 already set, so once(4) is false and
    // the text is given up.
    unsigned seen = 0;
    do
    {
        // A name must follow '{' and each comma, so an empty object or a trailing comma is
        // refused.
        const std::optional<std::string_view> name = scanner.Name();
        if (!name || !scanner.Take(':'))
            return std::nullopt;
        // Each member once: the full reader takes the last of several, and says so no differently.
        const auto once = [&](unsigned member) { return (std::exchange(seen, seen | member) & member) == 0; };
        if (*name == "$type")
        {
            const std::optional<std::string_view> type = scanner.Name();
            // Compares what stands before the first comma; with no comma, find gives npos and the
            // whole name is compared.
            if (!once(1) || !type || type->substr(0, type->find(',')) != "RaiseEvent")
                return std::nullopt;
            typed = true;
        }
        else if (*name == "RequestId")
        {
            const std::optional<std::int64_t> id = scanner.Integer(0, 0xffffffff);
            if (!once(2) || !id)
                return std::nullopt;
            event.RequestId = static_cast<std::uint32_t>(*id);
        }
        else if (*name == "Code")
        {
            const std::optional<std::int64_t> code = scanner.Integer(INT32_MIN, INT32_MAX);
            if (!once(4) || !code)
                return std::nullopt;
            event.Code = static_cast<int>(*code);
        }
        else if (*name == "Cache")
        {
            const std::optional<std::int64_t> cache = scanner.Integer(0, 2);
            if (!once(8) || !cache)
                return std::nullopt;
            event.Cache = static_cast<EventCache>(*cache);
        }
        else if (*name == "Content")
        {
            const std::optional<std::string_view> content = scanner.Content(event.ContentSize);
            if (!once(16) || !content)
                return std::nullopt;
            event.EscapedContent = *content;
        }
        else
        {
            return std::nullopt;
        }
    } while (scanner.Take(','));
    // Only the type is required. Other members may be missing, and then keep the defaults of
    // PlainEvent.
    if (!scanner.Take('}') || !scanner.AtEnd() || !typed)
        return std::nullopt;
    return event;
}

std::string Quoted(std::string_view text)
{
    return WriteJson(std::string(text), {.Indented = false});
}

Echo BeginEcho(const PlainEvent& event, std::size_t quotedSenderId)
{
    return Begin(event.RequestId, event.Code, event.Cache, event.EscapedContent, event.ContentSize, quotedSenderId);
}

Echo BeginEcho(const RaiseEvent& event, std::size_t quotedSenderId)
{
    const std::string content = Quoted(event.Content);
    // Drops the quotes that Quoted put on, since Begin writes its own: a"b becomes "a\"b" and then
    // a\"b, while the size stays 3. The view is into a local string, which Begin copies before it
    // returns.
    return Begin(event.RequestId, event.Code, event.Cache, std::string_view(content).substr(1, content.size() - 2),
                 event.Content.size(), quotedSenderId);
}

// Call it once for each echo, after BeginEcho: it closes the object, and a second stamp would land
// behind the brace. The sender's id is appended as given, so it must already be quoted and
// escaped, as Quoted does.
void Stamp(Echo& echo, int sender, std::int64_t sequence, std::string_view quotedSenderId, bool senderLeads)
{
    echo.Text.append(R"(,"Sender":)");
    AppendNumber(echo.Text, sender);
    echo.Text.append(R"(,"Sequence":)");
    AppendNumber(echo.Text, sequence);
    echo.Text.append(R"(,"SenderId":)").append(quotedSenderId);
    echo.Text.append(senderLeads ? R"(,"SenderLeads":true})" : R"(,"SenderLeads":false})");
}
}
