/*
 * Turns a record into a tree of names and texts that the audit can search. Outline::Of lets the
 * record describe itself to an OutlineWriter, which builds the tree as the calls come in; the
 * other methods only read the finished tree. Pointers and references they return point into it, so
 * it must outlive them unchanged.
 */
#include "content/audit/outline.h"

#include "runtime/archive.h"

#include <algorithm>

namespace Crovask::Audit
{
namespace
{
class OutlineWriter final : public Archive
{
public:
    explicit OutlineWriter(Outline& root) : Archive(Dialect::Content, false), _open{&root} {}

    void TypeTag(std::string& name) override { _open.back()->Type = name; }
    [[noreturn]] void Refuse(std::string_view reason) const override { Fail<DataError>("{}", reason); }

private:
    bool Null(bool isNull) override { return isNull; }
    void Boolean(bool& value) override { _open.back()->Text = fmt::to_string(value); }
    void Integer(std::int64_t& value, std::int64_t, std::int64_t) override
    {
        _open.back()->Text = fmt::to_string(value);
    }
    void Real(double& value) override { _open.back()->Text = fmt::to_string(value); }
    void Text(std::string& value) override { _open.back()->Text = value; }

    void BeginObject() override {}
    void EndObject() override {}
    std::size_t BeginList(std::size_t count, std::string_view) override { return count; }
    void EndList() override {}

    bool BeginMember(std::string_view name) override
    {
        // Adding a part may move its finished siblings, but `_open` holds only the path from the
        // root to the current part, and none of those are moved. That keeps its pointers valid.
        _open.push_back(&_open.back()->Parts.emplace_back());
        _open.back()->Key = name;
        return true;
    }

    void EndMember() override { _open.pop_back(); }
    void BeginElement(std::size_t) override { BeginMember(""); }
    void EndElement() override { EndMember(); }

    std::vector<Outline*> _open;
};

// Lists a part before what lies below it, and leaves out the outline it starts from.
void Collect(const Outline& outline, std::vector<const Outline*>& found)
{
    for (const Outline& part : outline.Parts)
    {
        found.push_back(&part);
        Collect(part, found);
    }
}
}

Outline Outline::Of(const Record& record)
{
    Outline outline;
    OutlineWriter writer(outline);
    // `Describe` serves both directions and so cannot be const, but a writer only looks.
    const_cast<Record&>(record).Describe(writer);
    return outline;
}

const Outline& Outline::operator[](std::string_view key) const
{
    // One shared empty outline stands for whatever is missing, so lookups can be chained: if the
    // first name is absent, the second is sought in the empty outline and gives it again.
    static const Outline nothing;
    const auto found = std::ranges::find(Parts, key, &Outline::Key);
    return found == Parts.end() ? nothing : *found;
}

bool Outline::Is(Names types) const
{
    return std::ranges::find(types, Type) != types.end();
}

bool Outline::Lists(std::string_view name) const
{
    return Text == name || std::ranges::find(Parts, name, &Outline::Text) != Parts.end();
}

std::vector<const Outline*> Outline::Descendants() const
{
    std::vector<const Outline*> found;
    Collect(*this, found);
    return found;
}

std::vector<const Outline*> Outline::Find(Names types) const
{
    std::vector<const Outline*> found = Descendants();
    std::erase_if(found, [&](const Outline* part) { return !part->Is(types); });
    return found;
}
}
