#include "runtime/record_fingerprint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Crovask
{
namespace
{
/// Puts the bytes at the end of a buffer. It writes into the buffer's whole room and cuts it to what was written at
/// the end, rather than growing the string for every value: a string grows through calls into the library, and every
/// member's name passes through here, in every comparison of a replay.
class ByteWriter
{
public:
    explicit ByteWriter(std::string& bytes) : _bytes(bytes) { _bytes.resize(_bytes.capacity()); }
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;
    ~ByteWriter() { _bytes.resize(_written); }

    void Add(char byte) { *Grow(1) = byte; }

    void Add(char tag, std::uint64_t size, std::string_view text)
    {
        char* at = Grow(1 + sizeof size + text.size());
        *at = tag;
        std::memcpy(at + 1, &size, sizeof size);
        std::memcpy(at + 1 + sizeof size, text.data(), text.size());
    }

    void Add(std::uint64_t value) { std::memcpy(Grow(sizeof value), &value, sizeof value); }

private:
    /// Room for that many bytes after those written, to be written.
    char* Grow(std::size_t count)
    {
        const std::size_t end = _written;
        _written += count;
        if (_written > _bytes.size()) [[unlikely]]
            _bytes.resize(std::max(2 * _bytes.size(), _written));
        return _bytes.data() + end;
    }

    std::string& _bytes;
    std::size_t _written = 0;
};

/// Checks the bytes against those of a fingerprint as they come, and stops looking at the first that differs.
class ByteMatcher
{
public:
    explicit ByteMatcher(std::string_view bytes) : _rest(bytes) {}

    bool Matched() const { return _same && _rest.empty(); }

    void Add(char byte) { Take(&byte, 1); }

    /// The room for the whole value is tested once, and the text is compared only when its tag and length agree.
    void Add(char tag, std::uint64_t size, std::string_view text)
    {
        const std::size_t count = 1 + sizeof size + text.size();
        if (!_same || count > _rest.size())
        {
            _same = false;
            return;
        }
        std::uint64_t foundSize = 0;
        std::memcpy(&foundSize, _rest.data() + 1, sizeof foundSize);
        _same = _rest.front() == tag && foundSize == size &&
                (text.empty() || std::memcmp(_rest.data() + 1 + sizeof size, text.data(), text.size()) == 0);
        if (_same)
            _rest.remove_prefix(count);
    }

    void Add(std::uint64_t value) { Take(&value, sizeof value); }

private:
    void Take(const void* bytes, std::size_t count)
    {
        _same = _same && count <= _rest.size() && std::memcmp(_rest.data(), bytes, count) == 0;
        if (_same)
            _rest.remove_prefix(count);
    }

    std::string_view _rest;
    bool _same = true;
};

/// Every value is tagged and every text carries its length, so that no two different walks write the same bytes.
template <class Bytes>
class FingerprintArchive final : public Archive
{
public:
    explicit FingerprintArchive(Bytes& bytes) : Archive(Dialect::Save, false), _bytes(bytes) {}

    void TypeTag(std::string& name) override { Tagged('T', name); }
    [[noreturn]] void Refuse(std::string_view reason) const override { Fail<DataError>("Cannot write: {}", reason); }

private:
    bool Null(bool isNull) override
    {
        if (isNull)
            _bytes.Add('n');
        return isNull;
    }

    void Boolean(bool& value) override { _bytes.Add(value ? 't' : 'f'); }

    void Integer(std::int64_t& value, std::int64_t, std::int64_t) override
    {
        _bytes.Add('i');
        _bytes.Add(static_cast<std::uint64_t>(value));
    }

    void Real(double& value) override
    {
        // As the saved text would, a number that is not finite is refused.
        if (!std::isfinite(value))
            Refuse("a number is not finite");
        _bytes.Add('r');
        _bytes.Add(std::bit_cast<std::uint64_t>(value));
    }

    void Text(std::string& value) override { Tagged('s', value); }

    void BeginObject() override { _bytes.Add('{'); }
    void EndObject() override { _bytes.Add('}'); }
    bool BeginMember(std::string_view name) override
    {
        Tagged('m', name);
        return true;
    }
    void EndMember() override {}

    std::size_t BeginList(std::size_t count, std::string_view type) override
    {
        Tagged('[', type);
        _bytes.Add(static_cast<std::uint64_t>(count));
        return count;
    }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override { _bytes.Add(']'); }

    void Tagged(char tag, std::string_view text) { _bytes.Add(tag, text.size(), text); }

    Bytes& _bytes;
};
}

void Detail::WriteFingerprint(std::string& bytes, const std::function<void(Archive&)>& write)
{
    ByteWriter writer(bytes);
    FingerprintArchive archive(writer);
    write(archive);
}

bool Detail::MatchesFingerprint(std::string_view bytes, const std::function<void(Archive&)>& write)
{
    ByteMatcher matcher(bytes);
    FingerprintArchive archive(matcher);
    write(archive);
    return matcher.Matched();
}
}
