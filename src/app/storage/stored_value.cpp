/*
 * Turns a stored value into the bytes of a storage file and back. Encoder picks an overload of
 * Record by the type held and appends to one growing string; Decoder walks a view of the file from
 * front to back and takes every byte through Take, which fails rather than read past the end. The
 * two mirror each other field by field, so a change to one layout needs the same change in the
 * other. Decoder also accepts references and nulls, which Encoder does not write.
 */
#include "app/storage/stored_value.h"

#include "runtime/error.h"

#include <map>

namespace Crovask::App
{
namespace
{
enum RecordType : std::uint8_t
{
    StreamHeader = 0,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleString = 17
};

constexpr std::uint8_t BytePrimitive = 2;
constexpr std::uint32_t RootId = 1;

// References and runs of nulls let a few bytes stand for much, so their limits cannot come from the file's size.
constexpr std::size_t MaxTextCount = 100'000;
constexpr std::size_t MaxSharedTextBytes = std::size_t{16} << 20;

class Encoder
{
public:
    // Good for one call: the result is moved out of _file, and _nextId is not set back.
    std::string Encode(const StoredValue& value)
    {
        Byte(StreamHeader);
        // Sixteen bytes, which Decode skips unread. The first names the root, and it fits because
        // _nextId starts at RootId: the outermost record gets 1, and the texts of a list get 2, 3
        // and so on.
        for (const std::uint32_t field : {RootId, ~0u, 1u, 0u})
            Int32(field);
        std::visit([this](const auto& held) { Record(held); }, value);
        Byte(MessageEnd);
        return std::move(_file);
    }

private:
    void Record(const std::string& text)
    {
        Byte(BinaryObjectString);
        Int32(_nextId++);
        // Seven bits go into each byte, lowest first, and the top bit says that more follow. A
        // length of 300 becomes 0xAC, 0x02; Byte drops the bits above the eighth.
        std::size_t length = text.size();
        for (; length >= 0x80; length >>= 7)
            Byte(length | 0x80);
        Byte(length);
        _file += text;
    }

    void Record(const std::vector<std::uint8_t>& bytes)
    {
        BeginArray(ArraySinglePrimitive, bytes.size());
        Byte(BytePrimitive);
        _file.append(bytes.begin(), bytes.end());
    }

    void Record(const std::vector<std::string>& texts)
    {
        BeginArray(ArraySingleString, texts.size());
        for (const std::string& text : texts)
            Record(text);
    }

    void BeginArray(RecordType type, std::size_t length)
    {
        Byte(type);
        Int32(_nextId++);
        Int32(length);
    }

    void Byte(std::size_t value) { _file += static_cast<char>(value & 0xFF); }
    void Int32(std::size_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(value >> shift);
    }

    std::string _file;
    std::uint32_t _nextId = RootId;
};

class Decoder
{
public:
    explicit Decoder(std::string_view file) : _rest(file) {}

    StoredValue Decode()
    {
        Require(Byte() == StreamHeader, "it is not a storage file");
        Take(16);
        StoredValue value = Record();
        Require(Byte() == MessageEnd, "the end mark is missing");
        return value;
    }

private:
    StoredValue Record()
    {
        switch (const std::uint8_t type = Byte())
        {
        case BinaryObjectString: return Text();
        case ArraySinglePrimitive: return ByteArray();
        case ArraySingleString: return TextArray();
        default: Fail("unexpected record type {}", type);
        }
    }

    std::string Text()
    {
        const std::uint32_t id = Int32();
        std::size_t length = 0;
        std::uint8_t digit = 0x80;
        for (int shift = 0; digit >= 0x80; shift += 7)
        {
            // Five bytes at most, at shifts 0 to 28. 0xAC, 0x02 gives 44 + (2 << 7) = 300.
            Require(shift <= 28, "a length is malformed");
            digit = Byte();
            length |= std::size_t{digit & 0x7Fu} << shift;
        }
        // The view is kept under its number for later references, while the caller gets a copy.
        // The views point into the file, which must therefore outlive the Decoder.
        return std::string(_texts[id] = Take(length));
    }

    std::vector<std::uint8_t> ByteArray()
    {
        const std::uint32_t length = ArrayLength();
        Require(Byte() == BytePrimitive, "the array is not of bytes");
        const std::string_view bytes = Take(length);
        return {bytes.begin(), bytes.end()};
    }

    /// Absent elements read as empty texts.
    std::vector<std::string> TextArray()
    {
        const std::uint32_t length = ArrayLength();
        Require(length <= MaxTextCount, "the array is too long");
        std::vector<std::string> texts;
        const auto addAbsent = [&](std::size_t count) {
            // The list never outgrows length, so the subtraction cannot wrap. With a length of 5
            // and 3 texts read, a run of 2 fits and a run of 3 fails before the list grows.
            Require(count <= length - texts.size(), "the array holds more than it says");
            texts.resize(texts.size() + count);
        };
        while (texts.size() < length)
        {
            switch (const std::uint8_t type = Byte())
            {
            case BinaryObjectString: texts.push_back(Text()); break;
            case MemberReference: texts.push_back(SharedText()); break;
            case ObjectNull: addAbsent(1); break;
            case ObjectNullMultiple256: addAbsent(Byte()); break;
            case ObjectNullMultiple: addAbsent(Int32()); break;
            default: Fail("unexpected record type {}", type);
            }
        }
        return texts;
    }

    std::string SharedText()
    {
        const auto found = _texts.find(Int32());
        Require(found != _texts.end(), "a reference leads nowhere");
        // The sum runs over all references, since each copies its text again: a text of 1 MiB may
        // be referred to 16 times, and the 17th fails.
        _sharedBytes += found->second.size();
        Require(_sharedBytes <= MaxSharedTextBytes, "the array is too large");
        return std::string(found->second);
    }

    std::uint32_t ArrayLength()
    {
        Take(4); // the array's own ID
        return Int32();
    }

    std::uint8_t Byte() { return static_cast<std::uint8_t>(Take(1)[0]); }
    std::uint32_t Int32()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= std::uint32_t{Byte()} << shift;
        return value;
    }

    std::string_view Take(std::size_t count)
    {
        // Text and ByteArray pass lengths straight from the file and copy only what comes back, so
        // a huge length fails here before it costs memory.
        Require(count <= _rest.size(), "it is cut short");
        return std::exchange(_rest, _rest.substr(count)).substr(0, count);
    }

    std::string_view _rest;
    std::map<std::uint32_t, std::string_view> _texts;
    std::size_t _sharedBytes = 0;
};
}

std::string EncodeStoredValue(const StoredValue& value)
{
    return Encoder().Encode(value);
}

StoredValue DecodeStoredValue(std::string_view file)
{
    return Decoder(file).Decode();
}
}
