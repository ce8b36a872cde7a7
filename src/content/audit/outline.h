#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask
{
class Record;
}

namespace Crovask::Audit
{
using Names = std::initializer_list<std::string_view>;

/// A record as its data file would spell it out in full, defaults included. Effects keep their classes to themselves,
/// so this is how the audit sees inside a card.
struct Outline
{
    static Outline Of(const Record& record);

    /// An empty outline when there is no such member.
    const Outline& operator[](std::string_view key) const;

    bool Is(Names types) const;
    bool IsTrue() const { return Text == "true"; }
    int Number() const { return Text.empty() ? 0 : std::stoi(Text); }
    /// Whether this is the name, or a list of names (such as flags) with it.
    bool Lists(std::string_view name) const;

    /// Everything below this, at any depth, in the order written.
    std::vector<const Outline*> Descendants() const;
    /// The records of these types among the descendants.
    std::vector<const Outline*> Find(Names types) const;
    bool Contains(Names types) const { return !Find(types).empty(); }

    /// The name of the member that this is; empty for an element of a list.
    std::string Key;
    /// The "$type" of an effect, condition or other record written in place.
    std::string Type;
    /// The value of a number, flag, name or text.
    std::string Text;
    /// Members or elements.
    std::vector<Outline> Parts;
};
}
