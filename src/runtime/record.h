#pragma once

#include <string>

namespace Crovask
{
class Archive;
class TypeTable;

/// Base of the classes that data names by "$type". The root of each family has `static const TypeTable& Types()`.
class Record
{
public:
    virtual ~Record() = default;

    /// Lists the stored members, once, for reading and for writing.
    virtual void Describe(Archive&) {}
};

/// A named record of the game's content. It never changes once loaded, and its address is its identity.
class Definition : public Record
{
public:
    /// Set by the store before `Describe` is called; it is not one of the described members.
    std::string Name;
};
}
