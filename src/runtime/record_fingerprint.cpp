#include "runtime/record_fingerprint.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Crovask
{
namespace
{
/// Every value is tagged and every text carries its length, so that no two different walks write the same bytes.
class FingerprintWriter final : public Archive
{
public:
    explicit FingerprintWriter(std::string& bytes) : Archive(Dialect::Save, false), _bytes(bytes) { _bytes.clear(); }

    void TypeTag(std::string& name) override { Tagged('T', name); }
    [[noreturn]] void Refuse(std::string_view reason) const override { Fail<DataError>("Cannot write: {}", reason); }

private:
    bool Null(bool isNull) override
    {
        if (isNull)
            _bytes += 'n';
        return isNull;
    }

    void Boolean(bool& value) override { _bytes += value ? 't' : 'f'; }

    void Integer(std::int64_t& value, std::int64_t, std::int64_t) override
    {
        _bytes += 'i';
        Number(static_cast<std::uint64_t>(value));
    }

    void Real(double& value) override
    {
        // As the saved text would, a number that is not finite is refused.
        if (!std::isfinite(value))
            Refuse("a number is not finite");
        _bytes += 'r';
        Number(std::bit_cast<std::uint64_t>(value));
    }

    void Text(std::string& value) override { Tagged('s', value); }

    void BeginObject() override { _bytes += '{'; }
    void EndObject() override { _bytes += '}'; }
    bool BeginMember(std::string_view name) override
    {
        Tagged('m', name);
        return true;
    }
    void EndMember() override {}

    std::size_t BeginList(std::size_t count, std::string_view type) override
    {
        Tagged('[', type);
        Number(count);
        return count;
    }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override { _bytes += ']'; }

    /// Grown once and filled in place: every member's name passes through here, in every comparison of a replay.
    void Tagged(char tag, std::string_view text)
    {
        const std::uint64_t size = text.size();
        char* at = Grow(1 + sizeof size + text.size());
        *at = tag;
        std::memcpy(at + 1, &size, sizeof size);
        std::memcpy(at + 1 + sizeof size, text.data(), text.size());
    }

    void Number(std::uint64_t value) { std::memcpy(Grow(sizeof value), &value, sizeof value); }

    /// The bytes added at the end, to be written.
    char* Grow(std::size_t count)
    {
        const std::size_t end = _bytes.size();
        _bytes.resize(end + count);
        return _bytes.data() + end;
    }

    std::string& _bytes;
};
}

void Detail::WriteFingerprint(std::string& bytes, const std::function<void(Archive&)>& write)
{
    FingerprintWriter writer(bytes);
    write(writer);
}
}
